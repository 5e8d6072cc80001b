# Installs what the build and the tests need on Debian, or names what is missing.
# Sourced by demo.sh and test.sh: `need native`, `need win32`, `need tests`.

# Each entry: a file or command that shows the package is there (or @check, a function
# _check that tells), then the package.
_native=("cmake:cmake" "ninja:ninja-build" "g++:g++" "/usr/include/gtest/gtest.h:libgtest-dev"
         "/usr/src/googletest/CMakeLists.txt:googletest" "iconv:libc-bin")
_win32=("i686-w64-mingw32-g++-win32:g++-mingw-w64-i686-win32"
        "i686-w64-mingw32-g++-posix:g++-mingw-w64-i686-posix"
        "i686-w64-mingw32-objdump:binutils-mingw-w64-i686"
        "wine:wine" "/usr/lib/i386-linux-gnu/wine/i386-windows/kernel32.dll:wine32:i386")
# i686-linux-gnu-gcc builds the end-to-end tests' clock shim for Wine's 32-bit loader.
_tests=("ansilove:ansilove" "zip:zip" "unzip:unzip" "clang++:clang" "strace:strace"
        "@fuzzer_runtime:libclang-rt-dev" "i686-linux-gnu-gcc:gcc-i686-linux-gnu")

# libFuzzer's runtime, where the clang that is installed keeps it.
_fuzzer_runtime() {
  command -v clang >/dev/null 2>&1 &&
    [ -e "$(clang -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]
}

_present() {
  case "$1" in
    @*) "_${1#@}" ;;
    /*) [ -e "$1" ] ;;
    *) command -v "$1" >/dev/null 2>&1 ;;
  esac
}

need() {
  local missing=() entry
  for group in "$@"; do
    local -n list="_$group"
    for entry in "${list[@]}"; do
      _present "${entry%%:*}" || missing+=("${entry#*:}")
    done
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "Quorvane needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    case " ${missing[*]} " in *":i386 "*) echo "(first: dpkg --add-architecture i386 && apt-get update)" >&2 ;; esac
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  case " ${missing[*]} " in
    *":i386 "*) dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ;;
  esac
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" </dev/null >/dev/null ||
    { echo "Could not install: ${missing[*]}" >&2; exit 1; }
}
