/*
 * Copies strings and byte arrays across JNI, so callers hold no pointer into the VM's memory.
 */
#include "JniConversions.h"

std::string toString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const char* characters = env->GetStringUTFChars(text, nullptr);
    // The VM ran out of memory and has an exception pending; the caller sees an empty string.
    if (characters == nullptr) {
        return {};
    }
    std::string copy(characters);
    env->ReleaseStringUTFChars(text, characters);
    return copy;
}

jbyteArray toByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array != nullptr && !bytes.empty()) {
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    }
    return array;
}
