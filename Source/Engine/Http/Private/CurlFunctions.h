#pragma once

#include <curl/curl.h>

// The libcurl functions the HTTP module calls, resolved from the library opened at run time. The
// variadic setters are called without the header's compile-time type checks, so each call site
// passes exactly the type its option takes (long, curl_off_t, a pointer).
struct FCurlFunctions
{
	decltype(&curl_global_init) GlobalInit = nullptr;
	decltype(&curl_multi_init) MultiInit = nullptr;
	decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
	decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
	decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
	decltype(&curl_multi_perform) MultiPerform = nullptr;
	decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
	decltype(&curl_easy_init) EasyInit = nullptr;
	decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
	CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
	CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
	decltype(&curl_easy_strerror) EasyStrerror = nullptr;
	decltype(&curl_slist_append) SlistAppend = nullptr;
	decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
};
