/*
 * Drives the module manager through loading, repeated loading, unloading and failure, with one
 * module opened from a shared library and two linked into the test binary. The linked modules
 * write their startup and shutdown to a common log, and the tests compare its order. The manager
 * and the console are singletons that outlive a test, so the fixture empties the log before each
 * test and unloads the modules after it.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
	// A static inside a function is built on first use, so the log exists whenever a module first
	// writes to it, whatever the order of static initialisation.
	TArray<FString>& ModuleLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	// Linked into the test binary: found through the static registry, no library opened.
	class FLinkedTestModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { ModuleLog().Add(TEXT("Linked.Startup")); }
		virtual void ShutdownModule() override { ModuleLog().Add(TEXT("Linked.Shutdown")); }
	};

	class FOtherLinkedTestModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { ModuleLog().Add(TEXT("Other.Startup")); }
		virtual void ShutdownModule() override { ModuleLog().Add(TEXT("Other.Shutdown")); }
	};

	const TCHAR* const LibraryModule = TEXT("EngineTestModule");
}

// The second argument is the name LoadModule is asked for, which differs from the class name by
// its missing F.
IMPLEMENT_MODULE(FLinkedTestModule, LinkedTestModule)
IMPLEMENT_MODULE(FOtherLinkedTestModule, OtherLinkedTestModule)

class FModuleManagerTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		ModuleLog().Reset();
		// The library module is looked for in this directory; the linked ones need none.
		FModuleManager::Get().SetModulesDirectory(QUILLARK_BIN_DIR);
	}

	virtual void TearDown() override
	{
		// Unloads all three whichever the test used, so the call is also made for modules that are
		// not loaded and its result is ignored. Shutdown lines logged here come after the test's
		// checks, and the next SetUp clears them.
		for (const TCHAR* Name : {LibraryModule, TEXT("LinkedTestModule"), TEXT("OtherLinkedTestModule")})
		{
			FModuleManager::Get().UnloadModule(Name);
		}
	}
};

TEST_F(FModuleManagerTest, LibraryModuleRegistersItsConsoleVariablesUntilUnloaded)
{
	IConsoleManager& Console = IConsoleManager::Get();
	// Without this, a variable left registered earlier could pass for one the load below
	// registers.
	ASSERT_EQ(Console.FindConsoleVariable(TEXT("enginetest.ModuleValue")), nullptr);

	IModuleInterface* Module = FModuleManager::Get().LoadModule(LibraryModule);
	ASSERT_NE(Module, nullptr) << *FModuleManager::Get().GetLastLoadError();
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(LibraryModule));
	// Loading a loaded module hands back the same instance.
	EXPECT_EQ(FModuleManager::Get().LoadModule(LibraryModule), Module);
	IConsoleVariable* Value = Console.FindConsoleVariable(TEXT("enginetest.ModuleValue"));
	ASSERT_NE(Value, nullptr);
	EXPECT_EQ(Value->GetInt(), 42);
	EXPECT_NE(Console.FindConsoleVariable(TEXT("enginetest.StartedUp")), nullptr);
	// Moves the value off 42, so that the reload at the end can tell a kept value from a freshly
	// registered one.
	Value->Set(TEXT("7"), ECVF_SetByConsole);

	// Value must not be used from here on, as the variable it points to goes with the module.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(LibraryModule));

	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(LibraryModule));
	EXPECT_EQ(Console.FindConsoleVariable(TEXT("enginetest.ModuleValue")), nullptr);
	EXPECT_EQ(Console.FindConsoleVariable(TEXT("enginetest.StartedUp")), nullptr);

	// Loading again registers it again; the console keeps the value it had at unload.
	ASSERT_NE(FModuleManager::Get().LoadModule(LibraryModule), nullptr);
	IConsoleVariable* Reloaded = Console.FindConsoleVariable(TEXT("enginetest.ModuleValue"));
	ASSERT_NE(Reloaded, nullptr);
	EXPECT_EQ(Reloaded->GetInt(), 7);
}

TEST_F(FModuleManagerTest, MissingModuleFailsWithAReason)
{
	// Starts as Success so that FileNotFound can only have been written by the call.
	EModuleLoadResult Result = EModuleLoadResult::Success;
	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("NoSuchModule"), Result), nullptr);
	EXPECT_EQ(Result, EModuleLoadResult::FileNotFound);
	EXPECT_TRUE(FModuleManager::Get().GetLastLoadError().Contains(TEXT("libNoSuchModule.so")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("NoSuchModule")));
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("NoSuchModule")));
}

TEST_F(FModuleManagerTest, LinkedModulesStartOnceAndShutDownInReverseOrder)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("LinkedTestModule")), nullptr);
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("OtherLinkedTestModule")), nullptr);
	// A repeated load must not start the module again; if it did, a second Linked.Startup would
	// break the comparison below.
	FModuleManager::Get().LoadModule(TEXT("LinkedTestModule"));

	FModuleManager::Get().UnloadModulesAtShutdown();

	TArray<FString> Expected;
	Expected.Add(TEXT("Linked.Startup"));
	Expected.Add(TEXT("Other.Startup"));
	Expected.Add(TEXT("Other.Shutdown"));
	Expected.Add(TEXT("Linked.Shutdown"));
	EXPECT_EQ(ModuleLog(), Expected);
	EXPECT_EQ(FModuleManager::Get().GetModuleCount(), 0);
}

TEST_F(FModuleManagerTest, LoadedHookRunsBeforeStartup)
{
	// The lambda needs no capture because it reaches the log through ModuleLog.
	const FDelegateHandle Hook = FModuleManager::Get().OnModulesLoaded().AddLambda([](FName Name) {
		ModuleLog().Add(FString(TEXT("Loaded.")) + Name.ToString());
	});

	FModuleManager::Get().LoadModule(TEXT("LinkedTestModule"));
	// The event belongs to the singleton, so a hook left bound would go on writing to the log in
	// later tests.
	FModuleManager::Get().OnModulesLoaded().Remove(Hook);

	TArray<FString> Expected;
	Expected.Add(TEXT("Loaded.LinkedTestModule"));
	Expected.Add(TEXT("Linked.Startup"));
	EXPECT_EQ(ModuleLog(), Expected);
}
