#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: only missing packages are installed. As root it uses apt-get;
# otherwise it names what is missing and how to install it.
set -eu

PACKAGES=(
    cmake ninja-build g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libjpeg-dev libfreetype-dev fonts-dejavu-core
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libsdl2-dev libsdl2-mixer-dev
    libjsoncpp-dev libexpat1-dev libzip-dev
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev
    ffmpeg libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
    junit5 libgoogle-gson-java xvfb xauth x11-apps imagemagick xfonts-base
    python3 librsvg2-bin fonts-noto-cjk espeak-ng sox libsox-fmt-all vorbis-tools zip
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing Debian packages: ${missing[*]}" >&2
    echo "install-deps: run as root, or: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
