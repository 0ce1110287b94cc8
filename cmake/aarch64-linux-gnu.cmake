# Cross build for 64-bit ARM (phones' processors) on Debian, with the cross compiler of
# crossbuild-essential-arm64. tools/arm64-check builds Bullet and Recast/Detour for aarch64
# into build/arm64-deps/prefix (it says why Debian's arm64 builds do not do) and names that
# prefix in CMAKE_PREFIX_PATH (the arm64 preset), where they are found first; header-only
# libraries (nlohmann-json) come from the host's /usr/include and /usr/share.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Programs (pkg-config, code generators) are the host's; libraries never the host's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# pkg-config reads the prefix's and the target's .pc files; arch-independent ones stay
# visible.
set(_riftrooms_pc "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
foreach(_riftrooms_prefix IN LISTS CMAKE_PREFIX_PATH)
  set(_riftrooms_pc "${_riftrooms_prefix}/lib/pkgconfig:${_riftrooms_pc}")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${_riftrooms_pc}")
set(ENV{PKG_CONFIG_PATH} "")
