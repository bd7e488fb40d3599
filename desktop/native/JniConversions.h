#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

// Copies between Java and native values for the helper's natives. A null Java
// string reads as the empty string. The returned array is a new local reference
// (null when the VM is out of memory).
std::string toString(JNIEnv* env, jstring text);
jbyteArray toByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes);
