// The arena fought in process as the host runs it: the Arena map, the game's modules and config,
// the solo input script played through the scripted input device, the engine ticked at 60 frames
// a second. What the log reports is checked on the referee and the world themselves.
#include "CoreMinimal.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Debug/ArenaReferee.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/InputScript.h"
#include "GameFramework/ScriptedInputDevice.h"
#include "GameFramework/InputSettings.h"
#include "Math/NumericLimits.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;

	TArray<FKey> KnownKeys()
	{
		TArray<FKey> Keys;
		for (const FInputAxisKeyMapping& Mapping : UInputSettings::GetInputSettings()->GetAxisMappings())
		{
			Keys.AddUnique(Mapping.Key);
		}
		for (const FInputActionKeyMapping& Mapping : UInputSettings::GetInputSettings()->GetActionMappings())
		{
			Keys.AddUnique(Mapping.Key);
		}
		return Keys;
	}
}

TEST(ArenaFight, TheSoloScriptKillsEveryEnemyWithTheShotsAimedAtIt)
{
	FApp::SetProjectName(TEXT("Quillark"));
	FCommandLine::Set(TEXT("Arena -seed=1"));
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	// The player's save goes into the build, not the checkout.
	FPaths::SetProjectSavedDir(FString::Printf(TEXT("%s/ArenaTestSaved/"), QUILLARK_BIN_DIR));
	FConfigCacheIni::InitializeConfigSystem();
	FModuleManager::Get().SetModulesDirectory(QUILLARK_BIN_DIR);
	for (const TCHAR* Module : {TEXT("Nimbrel"), TEXT("NavigationSystem"), TEXT("Quillark")})
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(FName(Module)), nullptr) << Module;
	}
	FInputScript Script;
	FString Error;
	ASSERT_TRUE(FInputScript::LoadFile(FPaths::ProjectContentDir() / TEXT("InputScripts/ArenaSolo.txt"), KnownKeys(), Script, Error)) << *Error;

	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), TEXT("GameEngine"));
	Engine->AddToRoot();
	GEngine = Engine;
	Engine->Init();
	Engine->AddInputDevice(FScriptedInputDevice::ForGameInstance(MoveTemp(Script), Engine->GetGameInstance()));
	Engine->Start();

	// Each shot as it leaves (frame, muzzle, the player's yaw), and each enemy's place, capsule
	// radius, hits (each drop of its health: shots come 7.5 frames apart, never two a frame) and
	// the frame it died.
	struct FShot
	{
		int32 Frame;
		FVector From;
		FVector Direction;
	};
	struct FTarget
	{
		FVector Location;
		float Radius = 0.f;
		float LastHealth = 0.f;
		int32 Hits = 0;
		int32 DeathFrame = TNumericLimits<int32>::Max();
	};
	TArray<FShot> Shots;
	TMap<FString, FTarget> Targets;
	AArenaReferee* Referee = nullptr;
	APlayerCharacter* Player = nullptr;
	int32 LastEventId = 0;
	// Grunt_1's body is the test biped: its spine stays still until it is hit, then flinches.
	bool bSpineStillBeforeHit = true;
	float LargestSpineTurn = 0.f;
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		Engine->Tick(FrameSeconds);
		++GFrameCounter;
		++GFrameNumber;
		UWorld* World = Engine->GetGameInstance()->GetWorld();
		ASSERT_NE(World, nullptr);
		for (TActorIterator<AArenaReferee> It(World); Referee == nullptr && It; ++It)
		{
			Referee = *It;
		}
		for (TActorIterator<APlayerCharacter> It(World); Player == nullptr && It; ++It)
		{
			Player = *It;
		}
		for (TActorIterator<AEnemyBase> It(World); It; ++It)
		{
			const float Health = It->GetHealthComponent()->GetHealth();
			FTarget* Target = Targets.Find(It->GetName());
			if (Target == nullptr)
			{
				Target = &Targets.Add(It->GetName(), {It->GetActorLocation(), It->GetCapsuleComponent()->GetScaledCapsuleRadius(), Health});
			}
			Target->Hits += Health < Target->LastHealth ? 1 : 0;
			const TArray<FTransform>& Pose = It->GetMesh()->GetComponentSpaceTransforms();
			if (It->GetName() == TEXT("Grunt_1") && Health > 0.f && Pose.Num() == 12)
			{
				const float Turn = FMath::RadiansToDegrees(Pose[1].GetRotation().GetAngle());
				bSpineStillBeforeHit &= Target->Hits > 0 || Turn < 1e-3f;
				LargestSpineTurn = FMath::Max(LargestSpineTurn, Target->Hits > 0 ? Turn : 0.f);
			}
			Target->DeathFrame = Health <= 0.f ? FMath::Min(Target->DeathFrame, Frame) : Target->DeathFrame;
			Target->LastHealth = Health;
		}
		const APlayerGun* Gun = Player != nullptr ? Player->GetSelectedGun() : nullptr;
		if (Gun != nullptr && Gun->GetFiringEventId() != LastEventId)
		{
			LastEventId = Gun->GetFiringEventId();
			Shots.Add({Frame, Gun->GetBulletOutLocation(), FRotator(0.f, Player->GetControlRotation().Yaw, 0.f).Vector()});
		}
	}
	ASSERT_NE(Referee, nullptr);
	ASSERT_NE(Player, nullptr);
	EXPECT_EQ(Referee->GetKills(), 8);
	EXPECT_TRUE(Referee->IsCleared());
	EXPECT_EQ(Referee->GetShots(), 22);
	EXPECT_EQ(Referee->GetHits(), 22) << "every shot hits one enemy";
	// Each shot's enemy: the first on its line of fire (within the capsule's radius and the
	// bullet's 5) still alive when the bullet, at 8000 cm/s, gets there.
	TMap<FString, int32> ShotsAt;
	for (const FShot& Shot : Shots)
	{
		const FString* Hit = nullptr;
		float Nearest = 1e30f;
		for (const TPair<FString, FTarget>& Target : Targets)
		{
			const FVector Offset = (Target.Value.Location - Shot.From) * FVector(1.f, 1.f, 0.f);
			const float Along = FVector::DotProduct(Offset, Shot.Direction);
			const float Across = (Offset - Shot.Direction * Along).Size();
			const float Arrival = Shot.Frame + Along / (8000.f * FrameSeconds);
			if (Along > 0.f && Along < Nearest && Across <= Target.Value.Radius + 5.f && Arrival <= Target.Value.DeathFrame + 1)
			{
				Hit = &Target.Key;
				Nearest = Along;
			}
		}
		++ShotsAt.FindOrAdd(Hit != nullptr ? *Hit : FString(TEXT("nobody")));
	}
	EXPECT_EQ(Targets.Num(), 8);
	EXPECT_TRUE(bSpineStillBeforeHit);
	EXPECT_GT(LargestSpineTurn, 1.f) << "Grunt_1's spine flinches when it is hit";
	EXPECT_FALSE(ShotsAt.Contains(TEXT("nobody"))) << "a shot aimed at no enemy";
	for (const TPair<FString, FTarget>& Target : Targets)
	{
		EXPECT_EQ(Target.Value.Hits, ShotsAt.FindRef(Target.Key)) << *Target.Key << ": its hits differ from the shots that met it";
	}
	ASSERT_NE(Player->GetSelectedGun(), nullptr);
	EXPECT_EQ(Player->GetSelectedGun()->GetClipDisplayNumber(), 2.f) << "22 of the clip's 24";

	Engine->PreExit();
	GEngine = nullptr;
	Engine->RemoveFromRoot();
	Engine->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
}
