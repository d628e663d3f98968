/*
 * Builds the host and guest worlds the co-op pickup tests run in. Configuration, collision
 * profiles and a single parasite definition are loaded before the base creates the worlds; then
 * the match is started and the players are awaited. TearDown loads the regular item definitions
 * again, so the test set does not reach later tests.
 */
#include "PickupNetPairTest.h"

#include "Engine/CollisionProfile.h"
#include "Game/Loot/ItemDefinitions.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

void FPickupNetPairTest::ConfigureNetPair(FNetPairOptions& InOptions)
{
	InOptions.GameModeClass = APickupTestGameMode::StaticClass();
	InOptions.ServerGameInstanceClass = UPickupTestGameInstance::StaticClass();
	InOptions.ClientGameInstanceClass = UPickupTestGameInstance::StaticClass();
}

void FPickupNetPairTest::SetUp()
{
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	// The profiles are read from the engine configuration, so that has to be loaded by now.
	UCollisionProfile::Get()->LoadProfileConfig();
	LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "Parasites": { "PickupTestLeech": { "Type": "Parasite" } } })")).Get(), nullptr);
	FNetPairTest::SetUp();
	AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
	if (!GameMode->HasMatchStarted())
	{
		GameMode->StartMatch();
	}
	// The guest's pawn is awaited on both peers, because its copy on the client only arrives by
	// replication.
	ASSERT_TRUE(StepUntil([&] { return HostPawn() != nullptr && ClientPawn() != nullptr && ClientPC()->GetPawn() != nullptr; }));
	for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn(), ClientPC()->GetPawn<APlayerCharacter>()})
	{
		Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	}
	Step(3);
}

void FPickupNetPairTest::TearDown()
{
	FNetPairTest::TearDown();
	LoadItemDefinitions();
}
