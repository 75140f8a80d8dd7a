# The Debian package of `make package`, unpacked and run from a temporary
# root, with its documents and menu entries, and judged by lintian.
add_test(NAME Package.Debian
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}
                 ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
set_tests_properties(Package.Debian PROPERTIES TIMEOUT 300)
