/*
 * Finds, starts and unloads modules by name. A load first looks among the running modules, then in
 * the registry of modules linked into the process, and only then opens a shared library. Each
 * route yields an initializer function, which StartModule calls to create the module object before
 * announcing, listing and starting it. The manager owns the object and any library handle.
 * Unloading reverses this, destroying the object before its library can be closed. Failures leave
 * a reason code and a text in LastLoadError.
 */
#include "Modules/ModuleManager.h"

#include "Logging/LogMacros.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

namespace
{
	struct FStaticModuleEntry
	{
		// Only the pointer is kept, so the registrant's text must live as long as the entry.
		const TCHAR* Name;
		FInitializeModuleFunctionPtr Initializer;
	};

	// Function-local so registrants of any library can use it during static initialisation.
	TArray<FStaticModuleEntry>& GetStaticModules()
	{
		static TArray<FStaticModuleEntry> Entries;
		return Entries;
	}

	FInitializeModuleFunctionPtr FindStaticModule(FName ModuleName)
	{
		const FString Wanted = ModuleName.ToString();
		for (const FStaticModuleEntry& Entry : GetStaticModules())
		{
			if (Wanted == Entry.Name)
			{
				return Entry.Initializer;
			}
		}
		return nullptr;
	}

	// Linux-specific: /proc/self/exe links to the running program, so the result does not depend
	// on the working directory.
	FString GetExecutableDirectory()
	{
		TCHAR Buffer[PATH_MAX];
		// readlink adds no terminator; one byte is held back for the zero written below.
		const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (Length <= 0)
		{
			return FString(TEXT("."));
		}
		Buffer[Length] = 0;
		FString Path(Buffer);
		const int32 Slash = Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		// A program directly under the root has its slash at index 0, and the root itself is
		// returned.
		return Slash > 0 ? Path.Left(Slash) : FString(TEXT("/"));
	}

	// Returns a reference to the pointer, so getter and setter share it. Being function-local, it
	// is ready even when a static initializer in another library sets the name first.
	const TCHAR*& PrimaryGameNameStorage()
	{
		static const TCHAR* Name = TEXT("");
		return Name;
	}
}

const TCHAR* LexToString(EModuleLoadResult Result)
{
	switch (Result)
	{
	case EModuleLoadResult::Success: return TEXT("Success");
	case EModuleLoadResult::FileNotFound: return TEXT("FileNotFound");
	case EModuleLoadResult::FileIncompatible: return TEXT("FileIncompatible");
	case EModuleLoadResult::CouldNotBeLoadedByOS: return TEXT("CouldNotBeLoadedByOS");
	case EModuleLoadResult::FailureCode_Uninitialized: return TEXT("FailureCode_Uninitialized");
	case EModuleLoadResult::FailedToInitialize: return TEXT("FailedToInitialize");
	}
	return TEXT("Unknown");
}

const TCHAR* GetPrimaryGameName()
{
	return PrimaryGameNameStorage();
}

void SetPrimaryGameName(const TCHAR* GameName)
{
	// The text is not copied and must outlive every later read.
	PrimaryGameNameStorage() = GameName;
}

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Instance;
	return Instance;
}

void FModuleManager::RegisterStaticModule(const TCHAR* ModuleName, FInitializeModuleFunctionPtr Initializer)
{
	GetStaticModules().Add(FStaticModuleEntry{ModuleName, Initializer});
}

// The function pointer identifies the entry, and the name is not compared. The search runs from
// the end, so the newest match goes first.
void FModuleManager::UnregisterStaticModule(const TCHAR* ModuleName, FInitializeModuleFunctionPtr Initializer)
{
	TArray<FStaticModuleEntry>& Entries = GetStaticModules();
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].Initializer == Initializer)
		{
			Entries.RemoveAt(Index);
			return;
		}
	}
}

const FString& FModuleManager::GetModulesDirectory() const
{
	// Resolved on first use and then cached, which is why the member is mutable. Setting an empty
	// directory brings the default back.
	if (ModulesDirectory.IsEmpty())
	{
		ModulesDirectory = GetExecutableDirectory();
	}
	return ModulesDirectory;
}

int32 FModuleManager::FindModuleIndex(FName InModuleName) const
{
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		if (Modules[Index].Name == InModuleName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// The manager keeps ownership; the pointer is valid until the module is unloaded.
IModuleInterface* FModuleManager::GetModule(FName InModuleName) const
{
	const int32 Index = FindModuleIndex(InModuleName);
	return Index == INDEX_NONE ? nullptr : Modules[Index].Module.Get();
}

bool FModuleManager::IsModuleLoaded(FName InModuleName) const
{
	return FindModuleIndex(InModuleName) != INDEX_NONE;
}

FString FModuleManager::GetModuleFilename(FName InModuleName) const
{
	return GetModulesDirectory() + TEXT("/lib") + InModuleName.ToString() + TEXT(".so");
}

// Tests from cheapest to dearest. For a library it checks only that the file is readable, so
// loading may still fail.
bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	const FName Name(ModuleName);
	return IsModuleLoaded(Name) || FindStaticModule(Name) != nullptr || access(*GetModuleFilename(Name), R_OK) == 0;
}

IModuleInterface* FModuleManager::LoadModule(FName InModuleName)
{
	EModuleLoadResult Ignored;
	return LoadModuleWithFailureReason(InModuleName, Ignored);
}

IModuleInterface& FModuleManager::LoadModuleChecked(FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	// LoadModule drops the reason code, but the text survives in LastLoadError for this message.
	checkf(Module != nullptr, TEXT("Module %s could not be loaded: %s"), *InModuleName.ToString(), *LastLoadError);
	return *Module;
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(FName InModuleName, EModuleLoadResult& OutFailureReason)
{
	OutFailureReason = EModuleLoadResult::Success;
	// A repeated load returns the running object and counts as success; StartupModule does not run
	// again.
	if (IModuleInterface* Existing = GetModule(InModuleName))
	{
		return Existing;
	}

	FModuleInfo Info;
	Info.Name = InModuleName;
	// A module found here needs no library, so its Handle stays null and later steps skip dlclose.
	FInitializeModuleFunctionPtr Initializer = FindStaticModule(InModuleName);
	if (Initializer == nullptr && !OpenLibrary(InModuleName, Info, Initializer, OutFailureReason))
	{
		UE_LOG(LogModuleManager, Verbose, TEXT("Module %s could not be loaded: %s"), *InModuleName.ToString(), *LastLoadError);
		return nullptr;
	}
	return StartModule(MoveTemp(Info), Initializer, OutFailureReason);
}

bool FModuleManager::OpenLibrary(FName InModuleName, FModuleInfo& OutInfo, FInitializeModuleFunctionPtr& OutInitializer, EModuleLoadResult& OutFailureReason)
{
	OutInfo.Filename = GetModuleFilename(InModuleName);
	// Checked before dlopen so that an absent file gets its own reason, apart from a library the
	// system refuses.
	if (access(*OutInfo.Filename, R_OK) != 0)
	{
		OutFailureReason = EModuleLoadResult::FileNotFound;
		LastLoadError = FString::Printf(TEXT("%s not found"), *OutInfo.Filename);
		return false;
	}

	// Global so that modules loaded later bind to the same copies of shared inline data. Lazy: a
	// call into another module is looked up at its first call, so the start-up pays no look-up
	// for the thousands it never makes (modules link with -z defs, so every one resolves).
	OutInfo.Handle = dlopen(*OutInfo.Filename, RTLD_LAZY | RTLD_GLOBAL);
	if (OutInfo.Handle == nullptr)
	{
		OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
		LastLoadError = FString(dlerror());
		return false;
	}

	const FString EntryPoint = FString(TEXT("InitializeModule_")) + InModuleName.ToString();
	OutInitializer = reinterpret_cast<FInitializeModuleFunctionPtr>(dlsym(OutInfo.Handle, *EntryPoint));
	if (OutInitializer == nullptr)
	{
		// The library registered itself under a differently cased name.
		OutInitializer = FindStaticModule(InModuleName);
	}
	if (OutInitializer == nullptr)
	{
		OutFailureReason = EModuleLoadResult::FileIncompatible;
		LastLoadError = FString::Printf(TEXT("%s has no entry point %s"), *OutInfo.Filename, *EntryPoint);
		// The caller just drops Info on failure, so the handle has to be closed here.
		dlclose(OutInfo.Handle);
		OutInfo.Handle = nullptr;
		return false;
	}
	return true;
}

// Takes over Info, including its library handle. On failure the handle is closed and nothing is
// added to the list.
IModuleInterface* FModuleManager::StartModule(FModuleInfo&& Info, FInitializeModuleFunctionPtr Initializer, EModuleLoadResult& OutFailureReason)
{
	Info.Module.Reset(Initializer());
	if (!Info.Module.IsValid())
	{
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		LastLoadError = FString::Printf(TEXT("%s did not create its module object"), *Info.Name.ToString());
		UE_LOG(LogModuleManager, Verbose, TEXT("Module %s could not be loaded: %s"), *Info.Name.ToString(), *LastLoadError);
		if (Info.Handle != nullptr)
		{
			dlclose(Info.Handle);
		}
		return nullptr;
	}

	const FName Name = Info.Name;
	// Taken before Info is moved away. The object lives on the heap, so the pointer also survives
	// growth of the array when StartupModule loads more modules.
	IModuleInterface* Module = Info.Module.Get();
	// Types first: StartupModule may already create objects of the module's classes.
	ModulesLoadedEvent.Broadcast(Name);
	// Listed before it starts, so a look-up or nested load of the same name during StartupModule
	// finds this object and does not create a second one.
	Modules.Add(MoveTemp(Info));
	Module->StartupModule();
	return Module;
}

bool FModuleManager::UnloadModule(FName InModuleName, bool bIsShutdown)
{
	int32 Index = FindModuleIndex(InModuleName);
	if (Index == INDEX_NONE)
	{
		return false;
	}

	IModuleInterface* Module = Modules[Index].Module.Get();
	// Both callbacks run while the module is still listed, so code they call can still find it by
	// name.
	Module->PreUnloadCallback();
	Module->ShutdownModule();

	// Shutting down may have unloaded other modules.
	Index = FindModuleIndex(InModuleName);
	// Moved out first, so the module is no longer listed when its destructor runs.
	FModuleInfo Info = MoveTemp(Modules[Index]);
	Modules.RemoveAt(Index);
	// Must come before dlclose: the destructor's code may be in the library about to be unmapped.
	Info.Module.Reset();
	// At process exit the library stays mapped: static objects of other modules may still hold
	// bindings whose code lives in it, and they are destroyed after this.
	if (Info.Handle != nullptr && !bIsShutdown)
	{
		dlclose(Info.Handle);
	}
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	// Names are collected up front because each unload changes Modules and would upset a running
	// index. Walking backwards stops the last loaded first, so a module goes before those it was
	// loaded after. Modules that decline automatic shutdown stay loaded.
	TArray<FName> Names;
	for (int32 Index = Modules.Num() - 1; Index >= 0; --Index)
	{
		if (Modules[Index].Module->SupportsAutomaticShutdown())
		{
			Names.Add(Modules[Index].Name);
		}
	}
	for (const FName& Name : Names)
	{
		// A module that another one already unloaded on its way out is no longer found, and the
		// call simply returns false.
		UnloadModule(Name, true);
	}
}

void* FModuleManager::FindModuleExport(FName InModuleName, const TCHAR* SymbolName) const
{
	const int32 Index = FindModuleIndex(InModuleName);
	// A statically registered module has no handle of its own to search, so it gives null even
	// when loaded.
	if (Index == INDEX_NONE || Modules[Index].Handle == nullptr || SymbolName == nullptr)
	{
		return nullptr;
	}
	return dlsym(Modules[Index].Handle, SymbolName);
}
