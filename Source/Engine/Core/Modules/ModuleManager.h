#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleInterface.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

enum class EModuleLoadResult : uint8
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailureCode_Uninitialized,
	FailedToInitialize,
};

CORE_API const TCHAR* LexToString(EModuleLoadResult Result);

using FInitializeModuleFunctionPtr = IModuleInterface* (*)();

// Fired after a module's library is in the process and before its StartupModule runs;
// CoreUObject binds it to register the module's reflected types.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnModulesLoadedEvent, FName /*ModuleName*/);

// Loads modules by name. A module linked into the process (a test, or a library the host
// depends on, such as the engine layer's library of modules) is found in the static registry that IMPLEMENT_MODULE fills; any other module is
// loaded from "lib<Name>.so" in the modules directory and started through its exported
// "InitializeModule_<Name>" entry point. Game thread only.
class CORE_API FModuleManager
{
public:
	static FModuleManager& Get();

	IModuleInterface* LoadModule(FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(FName InModuleName, EModuleLoadResult& OutFailureReason);
	IModuleInterface& LoadModuleChecked(FName InModuleName);
	IModuleInterface* GetModule(FName InModuleName) const;
	bool IsModuleLoaded(FName InModuleName) const;
	bool ModuleExists(const TCHAR* ModuleName) const;
	int32 GetModuleCount() const { return Modules.Num(); }

	// ShutdownModule, then the library is closed so its static destructors run.
	bool UnloadModule(FName InModuleName, bool bIsShutdown = false);
	// Unloads every module in the reverse order of loading.
	void UnloadModulesAtShutdown();

	// The folder "lib<Name>.so" files are loaded from; the executable's folder by default.
	void SetModulesDirectory(const FString& InDirectory) { ModulesDirectory = InDirectory; }
	const FString& GetModulesDirectory() const;

	// An exported symbol of a loaded module's library (an entry point a host looks up by name);
	// null when the module is not loaded from a library or has no such symbol.
	void* FindModuleExport(FName InModuleName, const TCHAR* SymbolName) const;

	// The OS message of the last failed load, for the caller's one-line report.
	const FString& GetLastLoadError() const { return LastLoadError; }

	FOnModulesLoadedEvent& OnModulesLoaded() { return ModulesLoadedEvent; }

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(FName InModuleName);

	// Used by IMPLEMENT_MODULE's static registrant; Name must outlive the registration.
	static void RegisterStaticModule(const TCHAR* ModuleName, FInitializeModuleFunctionPtr Initializer);
	static void UnregisterStaticModule(const TCHAR* ModuleName, FInitializeModuleFunctionPtr Initializer);

private:
	struct FModuleInfo
	{
		FName Name;
		TUniquePtr<IModuleInterface> Module;
		void* Handle = nullptr;
		FString Filename;
	};

	FModuleManager() = default;
	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

	int32 FindModuleIndex(FName InModuleName) const;
	FString GetModuleFilename(FName InModuleName) const;
	IModuleInterface* StartModule(FModuleInfo&& Info, FInitializeModuleFunctionPtr Initializer, EModuleLoadResult& OutFailureReason);
	bool OpenLibrary(FName InModuleName, FModuleInfo& OutInfo, FInitializeModuleFunctionPtr& OutInitializer, EModuleLoadResult& OutFailureReason);

	// Loaded modules in load order.
	TArray<FModuleInfo> Modules;
	mutable FString ModulesDirectory;
	FString LastLoadError;
	FOnModulesLoadedEvent ModulesLoadedEvent;
};

template <typename TModuleInterface>
TModuleInterface& FModuleManager::GetModuleChecked(FName InModuleName)
{
	IModuleInterface* Module = Get().GetModule(InModuleName);
	check(Module != nullptr);
	return static_cast<TModuleInterface&>(*Module);
}

// Registers a module linked into the process so LoadModule finds it without opening a library.
template <typename ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName, FInitializeModuleFunctionPtr InInitializer)
		: ModuleName(InModuleName)
		, Initializer(InInitializer)
	{
		FModuleManager::RegisterStaticModule(ModuleName, Initializer);
	}

	~FStaticallyLinkedModuleRegistrant()
	{
		FModuleManager::UnregisterStaticModule(ModuleName, Initializer);
	}

private:
	const TCHAR* ModuleName;
	FInitializeModuleFunctionPtr Initializer;
};

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

// The name of the primary game, set by IMPLEMENT_PRIMARY_GAME_MODULE.
CORE_API const TCHAR* GetPrimaryGameName();
CORE_API void SetPrimaryGameName(const TCHAR* GameName);

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	extern "C" __attribute__((visibility("default"))) IModuleInterface* InitializeModule_##ModuleName() \
	{ \
		return new ModuleImplClass(); \
	} \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant_##ModuleName(TEXT(#ModuleName), &InitializeModule_##ModuleName);

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static struct FPrimaryGameName_##ModuleName \
	{ \
		FPrimaryGameName_##ModuleName() { SetPrimaryGameName(TEXT(GameName)); } \
	} PrimaryGameName_##ModuleName;
