#include "CurlLibrary.h"

#include "CurlFunctions.h"
#include "HttpModule.h"

#include <dlfcn.h>

namespace
{
struct FResolved
{
	const char* Name;
	bool bFound;
};

// Resolves one symbol into its slot; false if the library lacks it.
template <typename FunctionType>
bool Resolve(void* Handle, const char* Name, FunctionType& OutFunction)
{
	OutFunction = reinterpret_cast<FunctionType>(dlsym(Handle, Name));
	return OutFunction != nullptr;
}
}

const FCurlLibrary& FCurlLibrary::Get()
{
	static FCurlLibrary* Process = OpenForProcess();
	return *Process;
}

// Never destroyed: requests still alive at exit clean their transfers up through it.
FCurlLibrary* FCurlLibrary::OpenForProcess()
{
	FCurlLibrary* Library = new FCurlLibrary(QUILLARK_CURL_FILE_NAME);
	if (Library->IsLoaded() && Library->Api().GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
	{
		Library->Fail(TEXT("its global initialisation failed"));
	}
	if (!Library->IsLoaded())
	{
		UE_LOG(LogHttp, Error, TEXT("The HTTP transport %s could not be loaded: %s. Every HTTP request fails."), *Library->FileName, *Library->LoadError);
	}
	return Library;
}

FCurlLibrary::FCurlLibrary(const char* InFileName)
	: FileName(InFileName)
{
	// Local: the library's symbols (and those of the libraries it needs) are searched only by
	// look-ups from inside it, never by the modules loaded after it.
	Handle = dlopen(InFileName, RTLD_NOW | RTLD_LOCAL);
	if (Handle == nullptr)
	{
		const char* Reason = dlerror();
		LoadError = Reason != nullptr ? FString(Reason) : FString(TEXT("it was not found"));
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
	if (Handle != nullptr)
	{
		dlclose(Handle);
	}
}

bool FCurlLibrary::ResolveFunctions()
{
	FCurlFunctions& F = *Functions;
	auto Entry = [this](const char* Name, auto& Slot) { return FResolved{Name, Resolve(Handle, Name, Slot)}; };
	const FResolved Results[] = {
		Entry("curl_global_init", F.GlobalInit),
		Entry("curl_multi_init", F.MultiInit),
		Entry("curl_multi_cleanup", F.MultiCleanup),
		Entry("curl_multi_add_handle", F.MultiAddHandle),
		Entry("curl_multi_remove_handle", F.MultiRemoveHandle),
		Entry("curl_multi_perform", F.MultiPerform),
		Entry("curl_multi_info_read", F.MultiInfoRead),
		Entry("curl_easy_init", F.EasyInit),
		Entry("curl_easy_cleanup", F.EasyCleanup),
		Entry("curl_easy_setopt", F.EasySetopt),
		Entry("curl_easy_getinfo", F.EasyGetinfo),
		Entry("curl_easy_strerror", F.EasyStrerror),
		Entry("curl_slist_append", F.SlistAppend),
		Entry("curl_slist_free_all", F.SlistFreeAll),
	};
	for (const FResolved& Result : Results)
	{
		if (!Result.bFound)
		{
			LoadError = FString::Printf(TEXT("it has no function %s"), Result.Name);
			return false;
		}
	}
	return true;
}

void FCurlLibrary::Fail(const FString& Reason)
{
	LoadError = Reason;
	delete Functions;
	Functions = nullptr;
}
