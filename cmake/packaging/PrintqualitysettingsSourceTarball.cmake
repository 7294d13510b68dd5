# Makes the source release printqualitysettings-X.Y.Z.tar.gz from the git
# tree, with git archive: every tracked file but those .gitattributes marks
# export-ignore, under the directory printqualitysettings-X.Y.Z/, and no
# build tree and no .git.
#
#   cmake [-DREF=<commit>] [-DOUTPUT_DIR=<dir>] [-DORIG=ON]
#         -P cmake/packaging/PrintqualitysettingsSourceTarball.cmake
#
# REF is HEAD unless given; WORKTREE=ON takes the tracked files as they are
# in the working tree instead (a commit that `git stash create` makes, which
# changes nothing in the repository), for building packages of changes not
# yet committed. X.Y.Z is REF's project version, which REF's
# debian/changelog must begin with (as X.Y.Z-N). The tarball lands in
# OUTPUT_DIR (default build/ of the source tree); with ORIG=ON it is the
# Debian source package's printqualitysettings_X.Y.Z.orig.tar.gz, by default
# beside the source tree, where dpkg-buildpackage looks for it. The same
# commit gives the same bytes: git stamps every entry with the commit's
# time, and the modes are 644 and 755 whatever the umask.
cmake_minimum_required(VERSION 3.21)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT OUTPUT_DIR AND ORIG)
  get_filename_component(OUTPUT_DIR ${source_dir}/.. ABSOLUTE)
elseif(NOT OUTPUT_DIR)
  set(OUTPUT_DIR ${source_dir}/build)
endif()
find_program(GIT git REQUIRED)
include(${source_dir}/cmake/scripts/script_support.cmake)

# git(<output var> <arg>...): git's output in the source tree, without the
# line end; stops if git fails.
function(git output_var)
  run_tool(output ${GIT} -C ${source_dir} ${ARGN})
  string(REGEX REPLACE "\n+$" "" output "${output}")
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

if(WORKTREE)
  git(REF stash create)
endif()
if(NOT REF)
  set(REF HEAD)
endif()
git(commit rev-parse --verify --quiet "${REF}^{commit}")

# REF's version file, as the build reads it.
git(version_file show ${commit}:cmake/build-settings/PrintqualitysettingsVersion.cmake)
set(version_copy ${OUTPUT_DIR}/PrintqualitysettingsVersion-${commit}.cmake)
file(WRITE ${version_copy} "${version_file}")
unset(PRINTQUALITYSETTINGS_PROJECT_VERSION)
include(${version_copy})
file(REMOVE ${version_copy})
set(version ${PRINTQUALITYSETTINGS_PROJECT_VERSION})
if(NOT version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "${REF}: cmake/build-settings/PrintqualitysettingsVersion.cmake "
                      "sets no version X.Y.Z: '${version}'")
endif()
git(changelog show ${commit}:debian/changelog)
string(REGEX MATCH "^[^\n]*" changelog_head "${changelog}")
if(NOT changelog_head MATCHES "^printqualitysettings \\(${version}-[0-9]+\\) ")
  message(FATAL_ERROR "${REF}: debian/changelog begins '${changelog_head}', "
                      "not with the project's version ${version}")
endif()

set(name printqualitysettings-${version})
if(ORIG)
  set(tarball ${OUTPUT_DIR}/printqualitysettings_${version}.orig.tar.gz)
else()
  set(tarball ${OUTPUT_DIR}/${name}.tar.gz)
endif()
file(MAKE_DIRECTORY ${OUTPUT_DIR})
git(ignored -c tar.umask=022 archive --format=tar.gz --prefix=${name}/ -o ${tarball} ${commit})
message(STATUS "${tarball} (${REF})")
