# What ./run and ./check share. Sourced from the project's root. Everything goes to standard error.

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libcurl4-openssl-dev libgtk2.0-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev ca-certificates)
TEST_PACKAGES=(apache2-bin tinyproxy-bin openssl xvfb xdotool fonts-dejavu-core locales tzdata curl acl)
ALL_CHECK_PACKAGES=(clang clang-format clang-tidy libclang-rt-dev llvm g++-i686-linux-gnu qemu-user python3)

is_installed() {
  [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) == installed* ]]
}

# Runs a command, and shows its output only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1 </dev/null) && return
  printf '%s\n' "$output" >&2
  return 1
}

install_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian. Install what these Debian packages hold: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do is_installed "$package" || missing+=("$package"); done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  quietly "${as_root[@]}" apt-get update
  quietly "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
}

build_folder() {
  if [[ $1 == default ]]; then echo build; else echo "build/$1"; fi
}

# build PRESET [TARGET...]
build() {
  local folder
  folder=$(build_folder "$1")
  if [[ ! -f $folder/build.ninja ]]; then
    echo "Building in $folder/" >&2
    quietly cmake --preset "$1"
  fi
  quietly ninja -C "$folder" "${@:2}"
}
