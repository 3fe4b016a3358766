# Everything the product calls a setting is fixed at build time: these cache variables are compiled
# into the app library through build_settings.h. Defaults point at the local stack (server/stack);
# ./run passes the URL and anonymous key the stack minted. No secret is ever committed here.

set(TALLYRA_BACKEND_URL "http://127.0.0.1:54321" CACHE STRING "Backend project URL")
set(TALLYRA_ANON_KEY "" CACHE STRING "Backend anonymous key (a JWT); ./run passes the one the local stack minted")

set(TALLYRA_ANALYTICS_API_KEY "" CACHE STRING "Analytics project: API key")
set(TALLYRA_ANALYTICS_APP_ID "1:000000000000:macos:tallyra" CACHE STRING "Analytics project: application id")
set(TALLYRA_ANALYTICS_MESSAGING_SENDER_ID "000000000000" CACHE STRING "Analytics project: messaging sender id")
set(TALLYRA_ANALYTICS_PROJECT_ID "tallyra-local" CACHE STRING "Analytics project: project id")
set(TALLYRA_ANALYTICS_STORAGE_BUCKET "tallyra-local.appspot.com" CACHE STRING "Analytics project: storage bucket")
set(TALLYRA_ANALYTICS_BUNDLE_ID "app.tallyra.desktop" CACHE STRING "Analytics project: bundle id")
set(TALLYRA_ANALYTICS_COLLECTOR_URL "http://127.0.0.1:54321/mp/collect" CACHE STRING "Measurement-protocol collector")
set(TALLYRA_ANALYTICS_API_SECRET "" CACHE STRING "Measurement-protocol API secret")

set(TALLYRA_DEMO_HTNO "160121733001" CACHE STRING "Demo hall ticket number used for users who are not students")

set(TALLYRA_WEBSITE_URL "https://tallyra.app" CACHE STRING "Product web site")
set(TALLYRA_STORE_URL "https://tallyra.app/download" CACHE STRING "Store listing of the application")
set(TALLYRA_INSTAGRAM_URL "https://www.instagram.com/tallyra.app" CACHE STRING "Product social-media profile")
set(TALLYRA_SUPPORT_EMAIL "support@tallyra.app" CACHE STRING "Support mail address")

# Developers' fallback profiles, used field by field when the backend's profile lacks one.
set(TALLYRA_DEVELOPER_KEYS "aarav;diya" CACHE STRING "The two developer keys, in page order")
set(TALLYRA_DEVELOPER_FALLBACKS
  [=[{"aarav":{"pic":"","name":"Aarav Sharma","github":"https://github.com/","linkedin":"https://www.linkedin.com/"},"diya":{"pic":"","name":"Diya Rao","github":"https://github.com/","linkedin":"https://www.linkedin.com/"}}]=]
  CACHE STRING "Fallback profile fields per developer key (JSON)")

set(TALLYRA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${TALLYRA_GENERATED_DIR}/build_settings.h @ONLY)
