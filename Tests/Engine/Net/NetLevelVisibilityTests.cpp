#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "EngineUtils.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/UObjectIterator.h"

#include <unistd.h>

namespace
{
	const TCHAR* const InstancePackage = TEXT("/Game/Rooms/NetRoom_LevelInstance_1");

	// Both peers stream one instance of a room map that places a replicated actor; the instance
	// has the same package on both, as two peers naming their instances alike have.
	class FNetLevelVisibilityTest : public FNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("NetLevelVisibilityTests"), FString::FromInt(::getpid()));
			const FString Filename = FPaths::Combine(ContentDir, TEXT("Rooms/NetRoom.ini"));
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Actor Placed]\nClass=NetTestActor\nHealth=5\n"), *Filename));
			FPaths::SetProjectContentDir(ContentDir);
			FNetPairTest::SetUp();
		}

		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		// The world's instance of the room, loaded at once and shown when bVisible.
		static ULevelStreamingDynamic* Stream(UWorld* World, bool bVisible)
		{
			ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
			Level->SetWorldAssetByPackageName(FName(InstancePackage));
			Level->PackageNameToLoad = FName(TEXT("/Game/Rooms/NetRoom"));
			Level->SimulatedLoadFrames = 0;
			Level->SetShouldBeLoaded(true);
			Level->SetShouldBeVisible(bVisible);
			World->AddStreamingLevel(Level);
			World->FlushLevelStreaming();
			return Level;
		}

		static ANetTestActor* PlacedIn(const ULevelStreaming* Level)
		{
			const ULevel* Loaded = Level->GetLoadedLevel();
			for (AActor* Actor : Loaded != nullptr ? Loaded->Actors : TArray<AActor*>())
			{
				if (ANetTestActor* Placed = Cast<ANetTestActor>(Actor))
				{
					return Placed;
				}
			}
			return nullptr;
		}

		// Every ANetTestActor object of the client, shown or not.
		int32 ClientTestActors() const
		{
			int32 Count = 0;
			for (TObjectIterator<ANetTestActor> It; It; ++It)
			{
				Count += IsValid(*It) && It->GetWorld() == ClientWorld ? 1 : 0;
			}
			return Count;
		}

		bool ServerKnowsShown() const { return ServerSide()->ClientVisibleLevelNames.Contains(FName(InstancePackage)); }

		FString SavedContentDir;
		FString ContentDir;
	};
}

// The server sends a streamed level's placed actor only while the client shows that level too,
// binding it to the client's own copy each time; when either side hides the level the client's
// copy stays in its level, no longer updated, and is never spawned a second time.
TEST_F(FNetLevelVisibilityTest, AStreamedLevelsActorIsSentOnlyWhileBothSidesShowTheLevel)
{
	ULevelStreamingDynamic* ServerLevel = Stream(ServerWorld, true);
	ULevelStreamingDynamic* ClientLevel = Stream(ClientWorld, false);
	ANetTestActor* Server = PlacedIn(ServerLevel);
	ANetTestActor* Own = PlacedIn(ClientLevel);
	ASSERT_NE(Server, nullptr);
	ASSERT_NE(Own, nullptr);

	// Loaded but hidden on the client: nothing is sent.
	Server->Health = 9;
	Step(10);
	EXPECT_FALSE(ServerKnowsShown());
	EXPECT_EQ(FindClientCopy(Server), nullptr);
	EXPECT_EQ(Own->Health, 5);

	struct FStep
	{
		const TCHAR* Name;
		bool bServerShows;
		bool bClientShows;
		int32 Health;
		bool bBound;
		int32 ExpectedHealth;
	};
	const FStep Steps[] = {
		{TEXT("the client shows it"), true, true, 9, true, 9},
		{TEXT("the client hides it"), true, false, 3, false, 9},
		{TEXT("the client shows it again"), true, true, 3, true, 3},
		{TEXT("the host hides it"), false, true, 4, false, 3},
		{TEXT("the host shows it again"), true, true, 4, true, 4},
	};
	for (const FStep& Case : Steps)
	{
		SCOPED_TRACE(Case.Name);
		ServerLevel->SetShouldBeVisible(Case.bServerShows);
		ClientLevel->SetShouldBeVisible(Case.bClientShows);
		ServerWorld->FlushLevelStreaming();
		ClientWorld->FlushLevelStreaming();
		ASSERT_TRUE(StepUntil([&] { return ServerKnowsShown() == Case.bClientShows && (FindClientCopy(Server) != nullptr) == Case.bBound; }));
		Server->Health = Case.Health;
		Step(10);
		EXPECT_EQ(Own->Health, Case.ExpectedHealth);
		EXPECT_TRUE(IsValid(Own));
		if (Case.bBound)
		{
			EXPECT_EQ(FindClientCopy(Server), Own);
		}
		EXPECT_EQ(ClientTestActors(), 1);
	}
	EXPECT_TRUE(IsJoined());
}

// A client that joins with the level shown already says so once its controller arrives.
class FNetLevelShownBeforeJoinTest : public FNetLevelVisibilityTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.bJoinInSetUp = false; }
};

TEST_F(FNetLevelShownBeforeJoinTest, AClientThatShowsTheLevelBeforeJoiningIsSentItsActor)
{
	ANetTestActor* Server = PlacedIn(Stream(ServerWorld, true));
	ANetTestActor* Own = PlacedIn(Stream(ClientWorld, true));
	ASSERT_NE(Own, nullptr);
	Server->Health = 12;
	ASSERT_TRUE(StepUntil([&] { return IsJoined() && FindClientCopy(Server) == Own; }));
	Step(3);
	EXPECT_EQ(Own->Health, 12);
	EXPECT_EQ(ClientTestActors(), 1);
}
