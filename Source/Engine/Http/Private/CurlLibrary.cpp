/*
 * Opens libcurl once per process and fills the function table the rest of the module calls
 * through. Functions doubles as the loaded flag: it is non-null only when the library opened and
 * every function was found, and Fail clears it again if global initialisation goes wrong.
 */
#include "CurlLibrary.h"

#include "CurlFunctions.h"
#include "HttpModule.h"

const FCurlLibrary& FCurlLibrary::Get()
{
	static FCurlLibrary* Process = OpenForProcess();
	return *Process;
}

// Never destroyed: requests still alive at exit clean their transfers up through it.
FCurlLibrary* FCurlLibrary::OpenForProcess()
{
	FCurlLibrary* Process = new FCurlLibrary(QUILLARK_CURL_FILE_NAME);
	// IsLoaded() has to come first, since Api() dereferences the table.
	if (Process->IsLoaded() && Process->Api().GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
	{
		Process->Fail(TEXT("its global initialisation failed"));
	}
	// A second test, because Fail above may just have turned a loaded library into a failed one.
	if (!Process->IsLoaded())
	{
		UE_LOG(LogHttp, Error, TEXT("The HTTP transport %s could not be loaded: %s. Every HTTP request fails."), *Process->Library.GetFileName(), *Process->GetLoadError());
	}
	return Process;
}

FCurlLibrary::FCurlLibrary(const char* InFileName)
	: Library(InFileName)
{
	if (!Library.IsLoaded())
	{
		return;
	}
	Functions = new FCurlFunctions();
	if (!ResolveFunctions())
	{
		delete Functions;
		Functions = nullptr;
	}
}

FCurlLibrary::~FCurlLibrary()
{
	delete Functions;
}

bool FCurlLibrary::ResolveFunctions()
{
	FCurlFunctions& F = *Functions;
	Library.Resolve("curl_global_init", F.GlobalInit);
	Library.Resolve("curl_multi_init", F.MultiInit);
	Library.Resolve("curl_multi_cleanup", F.MultiCleanup);
	Library.Resolve("curl_multi_add_handle", F.MultiAddHandle);
	Library.Resolve("curl_multi_remove_handle", F.MultiRemoveHandle);
	Library.Resolve("curl_multi_perform", F.MultiPerform);
	Library.Resolve("curl_multi_info_read", F.MultiInfoRead);
	Library.Resolve("curl_easy_init", F.EasyInit);
	Library.Resolve("curl_easy_cleanup", F.EasyCleanup);
	Library.Resolve("curl_easy_setopt", F.EasySetopt);
	Library.Resolve("curl_easy_getinfo", F.EasyGetinfo);
	Library.Resolve("curl_easy_strerror", F.EasyStrerror);
	Library.Resolve("curl_slist_append", F.SlistAppend);
	Library.Resolve("curl_slist_free_all", F.SlistFreeAll);
	// Single results are not checked: one missing function leaves the library marked as not
	// loaded.
	return Library.IsLoaded();
}

void FCurlLibrary::Fail(const FString& Reason)
{
	Library.Fail(Reason);
	delete Functions;
	Functions = nullptr;
}
