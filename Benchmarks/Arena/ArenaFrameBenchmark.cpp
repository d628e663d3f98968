// The arena's whole game-thread frame on the listen server, headless on one core: the Arena map
// (collision boxes and its navigation mesh), the host's player character and a client's, joined
// over the in-process link, both walking circles, 50 enemies (the map's eight and 42 more) in the
// enemy tick manager, and 2,048 live bullets bouncing between the walls.
//  - BM_ArenaFrame: one server frame; budget 0.7 ms on one pinned core, where the frame's end
//    runs the bullets' and enemies' asynchronous sweeps on the game thread. Counters give each
//    system's share of it in milliseconds: "bullets" (the bullet manager's tick), "enemies" (the enemy manager's,
//    which runs the enemies' updates), "movement" (both characters' movement), "net" (the server
//    driver's receive and send) and "rest" (the other ticks, timers and navigation). The bullet
//    and enemy managers and the movement components are ticked by the benchmark in the frame
//    instead of by the world, so each is timed alone; the client's frame is not timed.
//    Met with a margin: 2.64 million instructions a frame (3.24 before, 4.35 two rounds
//    before); pinned medians 0.53-0.63 ms on six cores of a quiet machine. The frame's queries
//    walk flat copies of the broadphase trees holding only the bodies their channel can meet,
//    and reuse their trace records in place; replication compares references and fixed-size
//    keys inline beside the plain values and keeps which components replicate; only the
//    machine that controls a player runs its aim assist and its ledge search; navigation keeps
//    its nearest-polygon answers until a tile changes; a character at rest skips its speed
//    limits and step-down.
// Scripts/bench_instructions.sh counts the timed frame's instructions (on one core, so the
// sweeps are in the count as they are in the time) with the filter
// 'BM_ArenaFrame' and '(anonymous namespace)::FArenaScene::TimedServerFrame()'; the
// QUILLARK_BENCH_FROZEN_CLOCKS=1 it sets stands the enemy tick manager's clock still, so its
// 5 ms cap does not cut the enemies' pass short under callgrind.
#include "ArenaBenchmarkTypes.h"

#include "BenchmarkProject.h"
#include "BenchmarkSwitches.h"
#include "CoopWorldPair.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "CommandScriptManager.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Private/MapFileLoader.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/PlatformTime.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/Net/InProcessNetLink.h"
#include "ServerNetClock.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNActorActivatorComponent.h"

#include <benchmark/benchmark.h>

AArenaBenchmarkGameMode::AArenaBenchmarkGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

void UArenaBenchmarkGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	SocialManager = NewObject<UCorvainSocialManager>(this);
}

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	constexpr int32 NumEnemies = 50;

	double Milliseconds(double Seconds) { return Seconds * 1000.0; }

	class FArenaScene
	{
	public:
		FArenaScene()
		{
			FString MapText;
			FFileHelper::LoadFileToString(MapText, *FMapFileLoader::GetMapFilename(TEXT("Arena")));
			// The referee's log lines and loadout are not part of a game's frame: its section goes.
			const int32 RefereeStart = MapText.Find(TEXT("[Actor Referee]"));
			if (RefereeStart != INDEX_NONE)
			{
				const int32 RefereeEnd = MapText.Find(TEXT("\n["), ESearchCase::CaseSensitive, ESearchDir::FromStart, RefereeStart);
				MapText.RemoveAt(RefereeStart, (RefereeEnd != INDEX_NONE ? RefereeEnd + 1 : MapText.Len()) - RefereeStart);
			}
			ServerInstance = MakeGameInstance();
			ClientInstance = MakeGameInstance();
			ServerWorld = CoopWorldPair::MakeWorld(TEXT("ArenaServer"), ServerInstance);
			ClientWorld = CoopWorldPair::MakeWorld(TEXT("ArenaClient"), ClientInstance);
			NetClock.BindEnd(ServerWorld);
			Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
			FMapFileLoader::LoadTextIntoWorld(ServerWorld, MapText, TEXT("Arena"));
			FMapFileLoader::LoadTextIntoWorld(ClientWorld, MapText, TEXT("Arena"));
			StartServer();
			StartClient();
			for (int32 Frame = 0; Frame < 600 && (Link->GetServerSideConnection() == nullptr || Link->GetServerSideConnection()->PlayerController == nullptr
				|| Link->GetServerSideConnection()->PlayerController->GetPawn() == nullptr); ++Frame)
			{
				StepBoth();
			}
			Populate();
			// Past the first frames the navigation mesh is built, every bullet swept once and the
			// client's moves acknowledged.
			for (int32 Frame = 0; Frame < 60; ++Frame)
			{
				StepBoth();
			}
			TakeOverTicks();
		}

		~FArenaScene()
		{
			NetClock.Unbind();
			CoopWorldPair::TearDown(ServerInstance, ClientInstance, ServerWorld, ClientWorld, Link);
			CollectGarbage(RF_NoFlags);
		}

		// One timed server frame: the systems the benchmark ticks itself, then the world's frame
		// (its net driver timed apart); the client's frame follows untimed.
		void ServerFrame(benchmark::State& State)
		{
			TimedServerFrame();
			State.PauseTiming();
			Steer(ClientCharacters);
			ClientWorld->Tick(LEVELTICK_All, FrameSeconds);
			++GFrameCounter;
			++GFrameNumber;
			TopUpBullets();
			State.ResumeTiming();
		}

		// Not inlined, so callgrind can count it alone.
		FORCENOINLINE void TimedServerFrame()
		{
			const double Start = FPlatformTime::Seconds();
			Steer(ServerCharacters);
			Bullets->Tick(FrameSeconds);
			const double AfterBullets = FPlatformTime::Seconds();
			Enemies->Tick(FrameSeconds);
			const double AfterEnemies = FPlatformTime::Seconds();
			for (APlayerCharacter* Character : ServerCharacters)
			{
				UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
				if (Character->IsLocallyControlled())
				{
					Movement->TickComponent(FrameSeconds, LEVELTICK_All, &Movement->PrimaryComponentTick);
				}
			}
			const double AfterMovement = FPlatformTime::Seconds();
			NetClock.ResetFrame();
			ServerWorld->Tick(LEVELTICK_All, FrameSeconds);
			const double End = FPlatformTime::Seconds();
			BulletSeconds += AfterBullets - Start;
			EnemySeconds += AfterEnemies - AfterBullets;
			MovementSeconds += AfterMovement - AfterEnemies;
			NetTotalSeconds += NetClock.FrameSeconds();
			RestSeconds += End - AfterMovement - NetClock.FrameSeconds();
			++Frames;
		}

		void Report(benchmark::State& State) const
		{
			const double PerFrame = Frames > 0 ? 1.0 / Frames : 0.0;
			State.counters["bullets"] = Milliseconds(BulletSeconds * PerFrame);
			State.counters["enemies"] = Milliseconds(EnemySeconds * PerFrame);
			State.counters["movement"] = Milliseconds(MovementSeconds * PerFrame);
			State.counters["net"] = Milliseconds(NetTotalSeconds * PerFrame);
			State.counters["rest"] = Milliseconds(RestSeconds * PerFrame);
			State.counters["live_bullets"] = static_cast<double>(Bullets->GetActiveBullets().Num());
			State.counters["live_enemies"] = static_cast<double>(Enemies->GetEnemies().Num());
			State.counters["players"] = static_cast<double>(ServerCharacters.Num());
		}

	private:
		static UGameInstance* MakeGameInstance()
		{
			UGameInstance* Instance = NewObject<UArenaBenchmarkGameInstance>(GEngine);
			Instance->AddToRoot();
			Instance->InitializeStandalone();
			if (Instance->GetFirstGamePlayer() == nullptr)
			{
				FString Error;
				Instance->CreateLocalPlayer(0, Error, false);
			}
			return Instance;
		}

		void StartServer()
		{
			const FURL URL(nullptr, *(FString(TEXT("Arena?game=")) + AArenaBenchmarkGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
			ServerWorld->URL = URL;
			ServerWorld->SetGameMode(URL);
			ServerWorld->InitializeActorsForPlay(URL);
			FString Error;
			ServerInstance->GetFirstGamePlayer()->SpawnPlayActor(URL.ToString(true), Error, ServerWorld);
			ServerWorld->BeginPlay();
		}

		void StartClient()
		{
			const FURL URL(nullptr, TEXT("Arena"), TRAVEL_Absolute);
			ClientWorld->URL = URL;
			ClientWorld->SetGameMode(URL);
			ClientWorld->InitializeActorsForPlay(URL);
			ClientWorld->BeginPlay();
		}

		void StepBoth()
		{
			Steer(ServerCharacters);
			ServerWorld->Tick(LEVELTICK_All, FrameSeconds);
			Steer(ClientCharacters);
			ClientWorld->Tick(LEVELTICK_All, FrameSeconds);
			++GFrameCounter;
			++GFrameNumber;
		}

		void Populate()
		{
			for (TActorIterator<APlayerCharacter> It(ServerWorld); It; ++It)
			{
				ServerCharacters.Add(*It);
			}
			for (TActorIterator<APlayerCharacter> It(ClientWorld); It; ++It)
			{
				if (It->IsLocallyControlled())
				{
					ClientCharacters.Add(*It);
				}
			}
			Enemies = AEnemyManager::Get(ServerWorld);
			for (int32 Index = Enemies->GetEnemies().Num(); Index < NumEnemies; ++Index)
			{
				const FVector Location(-1600.f + 400.f * (Index % 9), -1600.f + 500.f * (Index / 9), 100.f);
				ServerWorld->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator);
			}
			for (AEnemyBase* Enemy : Enemies->GetEnemies())
			{
				UZRNActorActivatorComponent* Activator = NewObject<UZRNActorActivatorComponent>(Enemy);
				Activator->RegisterComponent();
			}
			// The map places the bullet manager and the command scripts its steps need.
			Bullets = ABulletManager::Get(ServerWorld);
			check(Bullets != nullptr && ACommandScriptManager::TryGetInstance(ServerWorld) != nullptr);
			Bullet.Speed = 1500.f;
			Bullet.CollisionRadius = 8.f;
			Bullet.Bounce = 1000000;
			Bullet.MaxLifeTime = 1000.f;
			FBulletDamage Entry;
			Entry.DamageType = UCorvainDamageType::StaticClass();
			Entry.Damage = 0.f;
			Bullet.Damage.Add(Entry);
			TopUpBullets();
		}

		// Bullets that ended are fired again, from points above the floor in random directions.
		void TopUpBullets()
		{
			while (Bullets->GetNumFreeBullets() > 0)
			{
				const FVector At(FMath::FRandRange(-1800.f, 1800.f), FMath::FRandRange(-1800.f, 1800.f), FMath::FRandRange(250.f, 380.f));
				const FVector Direction = FVector(FMath::FRandRange(-1.f, 1.f), FMath::FRandRange(-1.f, 1.f), FMath::FRandRange(-0.2f, 0.2f)).GetSafeNormal();
				Bullets->SpawnBullet(Bullet, At, Direction.Rotation(), Direction);
			}
		}

		// Each locally controlled character walks a circle.
		void Steer(const TArray<APlayerCharacter*>& Characters) const
		{
			const float Angle = static_cast<float>(GFrameCounter % 360) * (PI / 180.f);
			for (APlayerCharacter* Character : Characters)
			{
				if (IsValid(Character) && Character->IsLocallyControlled())
				{
					Character->AddMovementInput(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f), 1.f, true);
				}
			}
		}

		// The timed systems are ticked by the benchmark; the net driver is timed by bindings
		// around its own (native multicasts run the newest binding first).
		void TakeOverTicks()
		{
			Bullets->SetActorTickEnabled(false);
			Enemies->SetActorTickEnabled(false);
			if (BenchmarkSwitches::AreClocksFrozen())
			{
				Enemies->GetEnemyTickManager().SetClock([] { return 0.0; });
			}
			for (APlayerCharacter* Character : ServerCharacters)
			{
				if (Character->IsLocallyControlled())
				{
					Character->GetCharacterMovement()->SetComponentTickEnabled(false);
				}
			}
			NetClock.BindStart();
		}

		// First, so the project and engine are there for the scene and outlive it.
		FBenchmarkProject Project;
		UGameInstance* ServerInstance = nullptr;
		UGameInstance* ClientInstance = nullptr;
		UWorld* ServerWorld = nullptr;
		UWorld* ClientWorld = nullptr;
		TSharedPtr<FInProcessNetLink> Link;
		TArray<APlayerCharacter*> ServerCharacters;
		TArray<APlayerCharacter*> ClientCharacters;
		ABulletManager* Bullets = nullptr;
		AEnemyManager* Enemies = nullptr;
		FBulletSpawnData Bullet;
		FServerNetClock NetClock;
		double BulletSeconds = 0.0;
		double EnemySeconds = 0.0;
		double MovementSeconds = 0.0;
		double NetTotalSeconds = 0.0;
		double RestSeconds = 0.0;
		int64 Frames = 0;
	};
}

static void BM_ArenaFrame(benchmark::State& State)
{
	FArenaScene Scene;
	for (auto _ : State)
	{
		Scene.ServerFrame(State);
	}
	Scene.Report(State);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond);
