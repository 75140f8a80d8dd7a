# The browser edition played in headless Chromium (web/browser_test.mjs,
# web/page_test.mjs), on the site that `make web` built and `make test`
# names. A sanitizer build changes nothing in that site, so its run leaves
# the browser alone.
set(THALORIAN_WEB_SITE "" CACHE PATH "The browser edition's site folder to test (make test sets it)")
if(THALORIAN_WEB_SITE AND NOT THALORIAN_SANITIZE)
  add_test(NAME Web.Browser
           COMMAND ${found_node} ${PROJECT_SOURCE_DIR}/web/browser_test.mjs ${THALORIAN_WEB_SITE} ${found_chromium}
                   $<TARGET_FILE:roster_reader>)
  # The page for every player: windows, touch, screen readers, offline, weight.
  add_test(NAME Web.Page
           COMMAND ${found_node} ${PROJECT_SOURCE_DIR}/web/page_test.mjs ${THALORIAN_WEB_SITE} ${found_chromium}
                   $<TARGET_FILE:roster_reader>)
  set_tests_properties(Web.Browser Web.Page PROPERTIES TIMEOUT 300)
endif()
