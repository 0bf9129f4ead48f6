# The program's fixed settings, each written once, here: the build makes them
# the program's constants (app/Settings.h from app/Settings.h.in), the
# captions of its window descriptions (app/forms), the shell assignments that
# the test scripts and the packaging scripts read (settings.env in the build
# folder) and the package's names. The version is the project's.

set(SUMVERO_PRODUCT_NAME ${PROJECT_NAME})
set(SUMVERO_VERSION ${PROJECT_VERSION})
# Opened by the product name in the main window.
set(SUMVERO_PRODUCT_PAGE_URL "https://sumvero.org")
# The About window: its left column is the maker's, its right column the
# author's; each credit line, a name and a year, stands above its home-page
# link. An address is a scheme and a host, with no path.
set(SUMVERO_MAKER_NAME "Verolab")
set(SUMVERO_MAKER_CREDIT "${SUMVERO_MAKER_NAME} 2026")
set(SUMVERO_MAKER_HOME_PAGE_URL "https://www.verolab.it")
set(SUMVERO_AUTHOR_CREDIT "L. Rossi 2026")
set(SUMVERO_AUTHOR_HOME_PAGE_URL "https://www.lrossi.it")

# What a link label shows of its address: the host.
string(REGEX REPLACE "^[A-Za-z]+://" "" SUMVERO_MAKER_LINK_CAPTION ${SUMVERO_MAKER_HOME_PAGE_URL})
string(REGEX REPLACE "^[A-Za-z]+://" "" SUMVERO_AUTHOR_LINK_CAPTION ${SUMVERO_AUTHOR_HOME_PAGE_URL})

# The id that the desktop knows the program by: the maker's domain, its
# labels in reverse order, then the program's file name ("www.verolab.it"
# gives "it.verolab.Sumvero"; the "www" names a server, not the maker).
string(REGEX REPLACE "^www\\." "" SUMVERO_MAKER_DOMAIN ${SUMVERO_MAKER_LINK_CAPTION})
string(REPLACE "." ";" domain_labels ${SUMVERO_MAKER_DOMAIN})
list(REVERSE domain_labels)
list(JOIN domain_labels "." reversed_domain)
set(SUMVERO_APP_ID "${reversed_domain}.${SUMVERO_PRODUCT_NAME}")

# settings.env: NAME='value', one a line, for `source`.
set(SUMVERO_SETTINGS_ENV ${CMAKE_BINARY_DIR}/settings.env)
set(settings_text "")
foreach(pair
    ProductName=SUMVERO_PRODUCT_NAME Version=SUMVERO_VERSION
    ProductPageURL=SUMVERO_PRODUCT_PAGE_URL
    MakerName=SUMVERO_MAKER_NAME MakerCredit=SUMVERO_MAKER_CREDIT
    MakerHomePageURL=SUMVERO_MAKER_HOME_PAGE_URL MakerLinkCaption=SUMVERO_MAKER_LINK_CAPTION
    AuthorCredit=SUMVERO_AUTHOR_CREDIT AuthorHomePageURL=SUMVERO_AUTHOR_HOME_PAGE_URL
    AuthorLinkCaption=SUMVERO_AUTHOR_LINK_CAPTION AppId=SUMVERO_APP_ID)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 shell_name)
  list(GET pair 1 cmake_name)
  string(REPLACE "'" "'\\''" quoted "${${cmake_name}}")
  string(APPEND settings_text "${shell_name}='${quoted}'\n")
endforeach()
file(GENERATE OUTPUT ${SUMVERO_SETTINGS_ENV} CONTENT "${settings_text}")
