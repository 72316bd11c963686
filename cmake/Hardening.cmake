# SPDX-License-Identifier: GPL-3.0-or-later
# Opt-in (KELVARO_HARDENING=ON) for a local hardened build; the upstream build adds no flags of
# its own, and the Debian package takes Debian's from dpkg-buildflags (scripts/package.sh).
#
# The distribution's standard hardening, for every target of the build: stack protector, format
# checks, full RELRO with immediate binding (BIND_NOW), a position independent executable, and in
# optimised builds _FORTIFY_SOURCE.
#
# The flags come from dpkg-buildflags where it exists: what hardening=+all adds over hardening=-all,
# so that its optimisation, debug and path flags stay out and the build type keeps choosing those.
# Without it, Debian's flags are named here. Either way the two that newer dpkg adds as well,
# stack clash protection and control-flow protection, join them where the compiler takes them.
#
# _FORTIFY_SOURCE needs optimisation (glibc warns without it, an error under KELVARO_WERROR), so
# Debug builds go without it; sanitizer and fuzz builds too, since the sanitizers replace the same
# library functions and do the checking themselves.

option(KELVARO_HARDENING "Build with the distribution's hardening flags" OFF)
if(NOT KELVARO_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# kelvaro_dpkg_hardening(<CPPFLAGS|CXXFLAGS|LDFLAGS> <out>): the flags hardening adds to the
# variable, as a list.
function(kelvaro_dpkg_hardening variable out)
  foreach(features all none)
    if(features STREQUAL all)
      set(options hardening=+all)
    else()
      set(options hardening=-all)
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
              ${KELVARO_DPKG_BUILDFLAGS} --get ${variable}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
    endif()
    separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
  endforeach()
  list(REMOVE_ITEM flags_all ${flags_none})
  set(${out} ${flags_all} PARENT_SCOPE)
endfunction()

find_program(KELVARO_DPKG_BUILDFLAGS dpkg-buildflags)
if(KELVARO_DPKG_BUILDFLAGS)
  kelvaro_dpkg_hardening(CPPFLAGS kelvaro_harden_preprocess)
  kelvaro_dpkg_hardening(CXXFLAGS kelvaro_harden_compile)
  kelvaro_dpkg_hardening(LDFLAGS kelvaro_harden_link)
  list(PREPEND kelvaro_harden_compile ${kelvaro_harden_preprocess})
else()
  set(kelvaro_harden_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(kelvaro_harden_link -Wl,-z,relro -Wl,-z,now)
endif()
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "KELVARO_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported} AND NOT flag IN_LIST kelvaro_harden_compile)
    list(APPEND kelvaro_harden_compile ${flag})
  endif()
endforeach()

# _FORTIFY_SOURCE only where it works and nobody chose a level of it already.
set(kelvaro_harden_fortify ${kelvaro_harden_compile})
list(FILTER kelvaro_harden_fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
list(FILTER kelvaro_harden_compile EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
string(TOUPPER "${CMAKE_BUILD_TYPE}" kelvaro_harden_build_type)
if(KELVARO_SANITIZE OR KELVARO_BUILD_FUZZ
   OR "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${kelvaro_harden_build_type}}" MATCHES "_FORTIFY_SOURCE")
  set(kelvaro_harden_fortify)
endif()
foreach(flag IN LISTS kelvaro_harden_fortify)
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>)
endforeach()
add_compile_options(${kelvaro_harden_compile})
add_link_options(${kelvaro_harden_link})

# Qt asks for -fPIC on everything that uses it; this makes the program a PIE whatever the
# compiler's default.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

message(STATUS "Hardening: ${kelvaro_harden_compile} ${kelvaro_harden_link}; "
               "optimised builds add: ${kelvaro_harden_fortify}")
