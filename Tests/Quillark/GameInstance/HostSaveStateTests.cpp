// A co-op client on the host's run state: what its save stores meanwhile and what it has back
// once the session's world is cleaned up.
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "GameInstanceTestFixture.h"
#include "GameInstanceTestTypes.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
	class FHostSaveStateTest : public FGameInstanceTest
	{
	protected:
		// The client's flag and the host's flag differ so that a check can tell whose state is in
		// the save. HostAbilities gets two default entries, since their number is all the tests
		// compare.
		virtual void SetUp() override
		{
			FGameInstanceTest::SetUp();
			StartInstance();
			Save = Instance->SaveGame;
			ASSERT_NE(Save, nullptr);
			Save->GameState.GameplayFlags = {TEXT("Own")};
			Host.GameplayFlags = {TEXT("Host")};
			HostAbilities.AddDefaulted(2);
		}

		virtual void TearDown() override
		{
			// The console variable belongs to the process and outlives the instance, so it goes
			// back to 1 after each test, including the one that sets it to 0.
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.SaveGame.ClientSaveAllowed"))->Set(1);
			ShutdownInstance();
			FGameInstanceTest::TearDown();
		}

		// The flags a save written now stores.
		TArray<FName> StoredFlags()
		{
			TArray<uint8> Bytes;
			EXPECT_TRUE(Save->WriteToMemory(Bytes));
			// Reading the bytes back into a second object shows what is stored rather than what
			// Save holds in memory. The two differ while the host's state is applied.
			const UCorvainSaveGame* Read = Cast<UCorvainSaveGame>(UZRNSaveGame::ReadFromMemory(Bytes));
			// The marker flag keeps a failed read apart from a save that stores no flags.
			return Read != nullptr ? Read->GameState.GameplayFlags : TArray<FName>({TEXT("unreadable")});
		}

		// Only the notification is sent. The instance keeps its world, so a test can look at the
		// save afterwards and send the cleanup a second time.
		void CleanUpWorld() { FWorldDelegates::OnWorldCleanup.Broadcast(Instance->GetWorld()); }

		UCorvainSaveGame* Save = nullptr;
		FPersistentGameState Host;
		TArray<FInventoryGameplayAbility> HostAbilities;
	};
}

TEST_F(FHostSaveStateTest, SavesMidSessionStoreTheClientsOwnStateWhichComesBackAtTheWorldsCleanup)
{
	UTestSaveModifiedListener* Listener = NewObject<UTestSaveModifiedListener>(Instance);
	Save->OnSaveGameModified.AddDynamic(Listener, &UTestSaveModifiedListener::OnSaveGameModified);
	Save->ApplyHostSaveState(nullptr, Host, HostAbilities);
	EXPECT_EQ(Save->GameState.GameplayFlags, TArray<FName>({TEXT("Host")}));
	EXPECT_EQ(Save->InventoryData.GameplayAbilities.Num(), 2);
	EXPECT_EQ(Listener->Notices, 1) << "the controller applies the new state";
	EXPECT_FALSE(Instance->IsSavingBlocked());
	EXPECT_EQ(StoredFlags(), TArray<FName>({TEXT("Own")})) << "a save (and a crash after it) keeps the client's own state";

	// The host sends its state again: the first snapshot stays the client's own.
	Save->ApplyHostSaveState(nullptr, Host, HostAbilities);
	// Had the second call taken a new snapshot, it would have copied the "Host" flags already in
	// GameState and the client's own would be lost.
	EXPECT_EQ(StoredFlags(), TArray<FName>({TEXT("Own")}));

	CleanUpWorld();
	EXPECT_EQ(Save->GameState.GameplayFlags, TArray<FName>({TEXT("Own")}));
	EXPECT_TRUE(Save->InventoryData.GameplayAbilities.IsEmpty());
	CleanUpWorld();
	EXPECT_EQ(Save->GameState.GameplayFlags, TArray<FName>({TEXT("Own")})) << "the handler went with the first cleanup";
	Save->OnSaveGameModified.RemoveDynamic(Listener, &UTestSaveModifiedListener::OnSaveGameModified);
}

TEST_F(FHostSaveStateTest, WithClientSavesSwitchedOffNothingIsSavedUntilTheCleanup)
{
	// The variable is set before the host's state is applied, and the block is expected as soon as
	// that call returns.
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.SaveGame.ClientSaveAllowed"))->Set(0);
	Save->ApplyHostSaveState(nullptr, Host, HostAbilities);
	EXPECT_TRUE(Instance->IsSavingBlocked());
	EXPECT_EQ(Save->GameState.GameplayFlags, TArray<FName>({TEXT("Host")}));
	CleanUpWorld();
	EXPECT_FALSE(Instance->IsSavingBlocked());
	EXPECT_EQ(Save->GameState.GameplayFlags, TArray<FName>({TEXT("Own")}));
}
