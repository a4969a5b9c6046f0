# Mirrors the source data/ into the resource directory, removed files included.
file(REMOVE_RECURSE ${DST})
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
else()
  file(MAKE_DIRECTORY ${DST})
endif()
