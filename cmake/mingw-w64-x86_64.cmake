# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# Used by the Windows package (scripts/package-windows), by the libraries it cross-builds
# (scripts/windows-deps) and by the Windows compile check of the test suite.
#
# LUMEKO_WINDOWS_DEPS: the folder of the cross-built Qt, FluidSynth and RtMidi; searched
# like the MinGW system folder, and its pkg-config files are the only ones seen.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMEKO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMEKO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMEKO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMEKO_MINGW_PREFIX}-windres)

# try_compile projects read this file again; they need the same roots.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMEKO_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${LUMEKO_MINGW_PREFIX} ${LUMEKO_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(LUMEKO_WINDOWS_DEPS)
    set(ENV{PKG_CONFIG_LIBDIR} ${LUMEKO_WINDOWS_DEPS}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
    # Qt's build tools (moc, rcc, uic) come from the host's Qt of the same version.
    set(QT_HOST_PATH /usr)
endif()
