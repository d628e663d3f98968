#include "CommandScript.h"
#include "CommandScriptComponent.h"
#include "CommandScriptManager.h"
#include "CommandScriptRunner.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Weapons/WeaponCommandScript.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "GameFramework/Actor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "CommandScriptFile.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A weapon script file from the input is translated, loaded as a content class, compiled and run
// for 120 sub-steps in a world with the script and bullet managers (the bullet pool caps the
// bullets). Shipped content loads, so scripts may name the game's bullets. Every input gets a
// fresh class path and a fresh script manager, so nothing of one input runs on into the next.
namespace
{
	struct FFuzzWorld
	{
		FFuzzWorld()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_FUZZ_SOURCE_DIR));
			FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_FUZZ_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzWeaponScript"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SpawnActor<ABulletManager>();
			AActor* Owner = World->SpawnActor<AActor>();
			Component = NewObject<UCommandScriptComponent>(Owner, TEXT("Scripted"));
			Owner->SetRootComponent(Component);
			Component->RegisterComponent();
			Owner->SetActorLocation(FVector(100.f, 0.f, 50.f));
			Parameters = NewObject<UWeaponCommandScriptParameters>(Owner);
			Parameters->AddToRoot();
		}

		UWorld* World = nullptr;
		UCommandScriptComponent* Component = nullptr;
		UWeaponCommandScriptParameters* Parameters = nullptr;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FFuzzWorld Fuzz;
	static int32 Runs = 0;
	const std::string Bytes((const char*)Data, Size);
	const FString Text(Bytes.c_str());
	FString Asset;
	FString Error;
	const FString Name = FString::Printf(TEXT("FuzzScript%d"), Runs++);
	if (!CommandScriptFile::TranslateToAsset(Text, Name + TEXT(".cscript"), Asset, Error))
	{
		return 0;
	}
	UClass* Class = Cast<UClass>(UE::CoreUObject::Private::LoadContentAssetFromText(UClass::StaticClass(), TEXT("/Game/Fuzz/") + Name, Name + TEXT("_C"), Asset, TEXT("fuzz")));
	if (!Class || !Class->IsChildOf(UWeaponCommandScript::StaticClass()))
	{
		return 0;
	}
	ACommandScriptManager* Scripts = Fuzz.World->SpawnActor<ACommandScriptManager>();
	const int32 Group = Class->GetDefaultObject<UCommandScript>()->GetTickGroup();
	if (Scripts->RunScript(Class, Fuzz.Component, Fuzz.Parameters, static_cast<uint32>(Size)).IsValid())
	{
		for (int32 Step = 0; Step < 120; ++Step)
		{
			Scripts->TickOnce(Group, 1.f / 60.f, true, true);
			Scripts->EndTickOnce(Group, 1.f / 60.f);
		}
	}
	// Its runners go with it; the world's tick ages the bullets.
	Scripts->Destroy();
	Fuzz.World->Tick(LEVELTICK_All, 1.f / 60.f);
	if (Runs % 500 == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
