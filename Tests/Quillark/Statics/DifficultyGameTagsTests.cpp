#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "StaticsWorldTest.h"

namespace
{
	class FDifficultyGameTagsTest : public FStaticsWorldTest
	{
	protected:
		UDifficultyManagerComponent* AddManager()
		{
			UDifficultyManagerComponent* Manager = NewObject<UDifficultyManagerComponent>(GameState());
			Manager->RegisterComponent();
			Manager->Activate();
			return Manager;
		}

		TSet<FName> GameTags() const
		{
			TSet<FName> Tags;
			UCorvainGameplayStatics::GetGameTags(HostCharacter(), Tags, true);
			return Tags;
		}
	};
}

// The game's tag query ends with the game state's difficulty manager: its scripted and active
// tags join once each while it is active; its global and player-feature tags never do.
TEST_F(FDifficultyGameTagsTest, AnActiveManagerAddsItsScriptedAndActiveTagsOnce)
{
	const int32 ModeTags = GameTags().Num();
	UDifficultyManagerComponent* Manager = AddManager();
	ASSERT_EQ(UDifficultyManagerComponent::GetDifficultyManager(HostCharacter()), Manager);
	Manager->AddGameTag(TEXT("Scripted"));
	Manager->AddGameTag(TEXT("Both"));
	Manager->ActiveGameTags = {TEXT("Active"), TEXT("Both")};
	Manager->GlobalGameTags = {TEXT("Global")};
	Manager->ActivePlayerFeatureTags = {TEXT("Feature")};

	const TSet<FName> Tags = GameTags();
	EXPECT_EQ(Tags.Num(), ModeTags + 3);
	for (const TCHAR* Tag : {TEXT("Scripted"), TEXT("Active"), TEXT("Both"), TEXT("Singleplayer")})
	{
		EXPECT_TRUE(Tags.Contains(Tag)) << TCHAR_TO_UTF8(Tag);
	}
	EXPECT_FALSE(Tags.Contains(TEXT("Global")));
	EXPECT_FALSE(Tags.Contains(TEXT("Feature")));

	Manager->RemoveGameTag(TEXT("Scripted"));
	EXPECT_FALSE(GameTags().Contains(TEXT("Scripted")));
	Manager->Deactivate();
	EXPECT_EQ(GameTags().Num(), ModeTags) << "an inactive manager adds nothing";
}
