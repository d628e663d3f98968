/*
 * Builds the one world the pickup tests run in and the helpers they share. SetUp prepares classes,
 * config and collision profiles before the base fixture makes the world, whose game instance and
 * game mode come from the two class getters. The spawning and input helpers then work on the
 * host's player character, while the free functions serve test files of their own.
 * StartPickupManagers needs a world made with this fixture's instance class, because it casts to
 * it.
 */
#include "PickupWorldTest.h"

#include "Dom/JsonObject.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "PickupTestTypes.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <cstdio>
#include <string>

void FPickupWorldTest::SetUp()
{
	// The order matters: the engine config is found through the project directory, and the
	// collision profiles are read from that config. All of it precedes the base SetUp so that
	// actors spawned there already find their profiles.
	ProcessNewlyLoadedUObjects();
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
	FGameWorldTest::SetUp();
	// There is no floor: the player hovers where it started.
	HostCharacter()->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
}

UClass* FPickupWorldTest::GameInstanceClass() const
{
	return UPickupTestGameInstance::StaticClass();
}

UClass* FPickupWorldTest::GameModeClass() const
{
	return APickupTestGameMode::StaticClass();
}

APlayerCharacter* FPickupWorldTest::HostCharacter() const
{
	return Host->GetPawn<APlayerCharacter>();
}

UInteractionManagerComponent* FPickupWorldTest::HostManager() const
{
	return HostCharacter()->GetInteractionManager(false);
}

UMetaModifierComponent* ConnectTestModifier(APlayerCharacter* Player, TFunctionRef<void(UMetaModifierComponent&)> Configure)
{
	UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
	Mod->CodeName = TEXT("TestModifier");
	// Configure runs before the modifier is connected, so effects applied on connecting, such as a
	// one-time proficiency gift, see the configured values. It may also replace the default code
	// name.
	Configure(*Mod);
	Mod->RegisterComponent();
	Player->GetMetaModifierConnection()->AddMetaModifier(Mod);
	return Mod;
}

APickupTestToken* FPickupWorldTest::SpawnToken(const FVector& Offset)
{
	FActorSpawnParameters Params;
	// Without this an offset that overlaps the player could move the token or stop the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APickupTestToken* Token = World->SpawnActor<APickupTestToken>(HostCharacter()->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
	if (Token != nullptr)
	{
		Token->Watch(HostCharacter());
	}
	return Token;
}

void FPickupWorldTest::Press()
{
	HostManager()->BeginInteract();
	HostManager()->EndInteract();
}

void StartPickupManagers(UWorld* World, TArrayView<UClass* const> Registered, const TCHAR* LootTable)
{
	UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(World->GetGameInstance());
	Instance->CreatePickupManagers();
	// Register exists only on the test's manager class, so the check fails at once if the instance
	// made another one.
	UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(World));
	Collectibles->EnsureCollectiblesLoaded();
	for (UClass* Class : Registered)
	{
		Collectibles->Register(Class);
	}
	ULootManager* Loot = ULootManager::Get(World);
	Loot->LoadLootTableFrom(ParsePickupTestJson(LootTable));
	Loot->EnsureInitialized();
	Loot->InitializePostGameState(World);
}

TSharedPtr<FJsonObject> ParsePickupTestJson(const TCHAR* Text)
{
	TSharedPtr<FJsonObject> Object;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
	return Object;
}

FString RunPickupReferenceScript(const TCHAR* Script, const FString& Argument)
{
	const std::string Command = std::string("python3 \"") + QUILLARK_SOURCE_DIR + "/Tests/Quillark/Pickups/" + TCHAR_TO_UTF8(Script) + "\" \"" + TCHAR_TO_UTF8(*Argument) + "\"";
	std::string Output;
	if (FILE* Pipe = popen(Command.c_str(), "r"))
	{
		char Buffer[4096];
		// The buffer has no terminating zero, so the count read is passed on: 5000 bytes arrive as
		// 4096 and then 904, and a read of 0 ends the loop.
		while (size_t Read = fread(Buffer, 1, sizeof(Buffer), Pipe))
		{
			Output.append(Buffer, Read);
		}
		pclose(Pipe);
	}
	// Decoding waits until all output is in, since a multi-byte character may be split between two
	// reads.
	FString Text(UTF8_TO_TCHAR(Output.c_str()));
	Text.TrimEndInline();
	return Text;
}
