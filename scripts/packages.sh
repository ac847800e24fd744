# Debian 12 packages and a helper, sourced by the project's scripts.

# To build and run the program.
build_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-qpa-plugins
    fonts-liberation2 # metric-compatible stand-in for the font the windows are laid out with
)

# Besides, to build and run the tests and build the benchmarks.
test_packages=(
    libgtest-dev
    desktop-file-utils appstream # check the installed desktop entry and software-centre description
    xvfb at-spi2-core python3-pyatspi dbus-daemon # read the windows over the accessibility bus
    xdotool xclip x11-xserver-utils # and work them with the mouse, the keyboard and the selection
    ibus ibus-hangul libglib2.0-bin # and type Korean into them through an input method
    ibus-anthy # and Japanese
    libbenchmark-dev
    locales # the sources of a locale that is not UTF-8, which the tool's tests make
    qt6-translations-l10n # a row's menu in the desktop's language
    binutils-mingw-w64-x86-64             # checks that the Windows version information compiles
    clang libclang-rt-14-dev llvm-14 # sanitizer build, fuzzer and readable sanitizer reports
)

# Besides, to build the Debian packages: the source package here, the binary packages in a clean
# chroot of each release.
package_packages=(
    git dpkg-dev
    devscripts blhc # hardening-check, and the build log's check of the hardening flags
)
chroot_packages=(
    sbuild mmdebstrap uidmap zstd
    debian-archive-keyring # the keys of every supported release
)

# The Debian releases the packages are built for, with their numbers.
declare -A debian_release_numbers=([bookworm]=12 [trixie]=13)
debian_releases=(bookworm trixie)

# The apt sources of Debian release $1 (its main archive, updates and security archive), from the
# mirrors this system's apt takes its own release from, so that a chroot comes from where the
# system's packages come.
debian_sources()
{
    local codename uri suite
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    while read -r uri suite; do
        case $suite in
        "$codename" | "$codename-updates") echo "deb $uri ${suite/$codename/$1} main" ;;
        "$codename-security") echo "deb $uri $1-security main" ;;
        esac
    done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | sort -u)
}

# Besides, to cross-build the Windows programs (and Qt for Windows, from Debian's source package).
windows_packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    dpkg-dev xz-utils ninja-build
    nsis         # the installer
    zip          # the zip, with fixed file modes and no builder's user
    osslsigncode # signs the programs and the installer when a certificate is given
)

# Besides, to build the tests for Windows and run them under Wine.
windows_test_packages=(
    googletest # the source, compiled for Windows
    wine wine64
    unzip openssl # check the release: its files, and signing with a throwaway certificate
    xvfb xdotool  # and the installer worked with the keys
)

# Folders of the MinGW-w64 runtime DLLs (POSIX threads): libstdc++, libgcc_s, libwinpthread.
windows_runtime_dirs()
{
    echo "/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion);/usr/x86_64-w64-mingw32/lib"
}

# Takes the build folder $1 for this run: a second run of a script that builds there waits until
# the first one is done, instead of configuring and building the same tree at the same time.
hold_build_folder()
{
    mkdir -p "$1"
    exec {build_folder_lock}>"$1/.lock"
    if ! flock --nonblock "$build_folder_lock"; then
        echo "Waiting for another run that builds in $1" >&2
        flock "$build_folder_lock"
    fi
}

# Copies the files git knows, as they are in the work tree, into the new folder $1. A file that
# cannot be copied stops the script.
copy_known_files()
{
    mkdir "$1"
    git ls-files -z --cached | xargs -0 cp --parents -t "$1"
}
