# The program's translations: one Qt Linguist file per language, blotix_<language>.ts beside
# this file. English is the language of the texts in the source and needs none.
#
# Included by src/ui/CMakeLists.txt right after it defines the static library blotix_ui:
# lrelease compiles each file into a .qm file, which is bundled into that library as a Qt
# resource under ":/i18n/" (":/i18n/blotix_de.qm"), where ui/Translations finds it.
#
# The target update_translations (`make translations`) reads every text of src/ that goes through
# tr(), QCoreApplication::translate() or QT_TRANSLATE_NOOP() into the files: new texts come in
# unfinished, texts the program no longer has go out. The test translations_complete fails
# while a text is unfinished. Locations are left out of the files, so that they change only
# where the texts do.

# The files and lupdate's options, for tests/translations as well.
set(BLOTIX_TRANSLATION_FILES "${PROJECT_SOURCE_DIR}/translations/blotix_de.ts"
    CACHE INTERNAL "The program's translation files")
set(BLOTIX_LUPDATE_OPTIONS -no-obsolete -locations none
    CACHE INTERNAL "The options with which lupdate reads the program's texts")

file(GLOB_RECURSE blotix_translated_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
list(SORT blotix_translated_sources)

qt_add_translations(blotix_ui
    TS_FILES ${BLOTIX_TRANSLATION_FILES}
    SOURCES ${blotix_translated_sources}
    INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/src"
    RESOURCE_PREFIX "/i18n"
    LUPDATE_OPTIONS ${BLOTIX_LUPDATE_OPTIONS}
    LRELEASE_OPTIONS -silent)

# The same sources for the test, which reads them into a copy of each file.
list(JOIN blotix_translated_sources "\n" blotix_sources_text)
set(BLOTIX_TRANSLATED_SOURCES_LIST "${PROJECT_BINARY_DIR}/translations/sources.lst"
    CACHE INTERNAL "The list of the sources whose texts are translated, one a line")
file(CONFIGURE OUTPUT "${BLOTIX_TRANSLATED_SOURCES_LIST}" CONTENT "${blotix_sources_text}\n")
