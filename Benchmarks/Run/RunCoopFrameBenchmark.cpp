// The test biome's run in co-op, headless on one core: a listen server and a client in process,
// joined over the in-process link, each loading the Shelter_TestBiome map (the host from its
// layout cache, seed 7; the client the host's map), both players on the auto-pilot, room
// streaming, the master and room overseers and the run referees on. Once the hall's overseer
// has spawned its five grunts (the fighting room grunts: perception, behaviours, path following,
// tickets, their guns), 25 more grunts of the same class join them in the hall, and every grunt
// and both players are given health enough to fight on through the timed frames; the
// neighbouring rooms stay loaded and inactive.
//  - BM_RunFrameCoop: the server's game-thread frame (its posted work, then its world's tick
//    with the net driver's receive and send) with 30 fighting enemies; target under 2 ms. The
//    client's frame follows, untimed, and is given apart as "client_ms". Counters give each
//    system's share of the server frame in milliseconds: "enemies" (the enemy manager's tick,
//    which runs the enemies' controllers, behaviours and movement through the enemy tick
//    manager), "bullets" (the bullet manager's: the grunts' bullets and the players'),
//    "movement" (both player characters' movement on the server), "net" (the server driver's
//    receive and send), "streaming" (the level generator's streaming of the rooms and the
//    world's level streaming) and "rest" (the other ticks: the overseers, the players' own
//    ticks and the auto-pilot, perception, timers, navigation). The benchmark ticks the enemy
//    and bullet managers, the players' movement and the streaming itself within the frame, so
//    each is timed alone. "live_enemies" and "live_bullets" say what the last frame held;
//    "allocations" counts the heap allocations of a server frame.
#include "RunBenchmarkProject.h"

#include "AllocationCounter.h"
#include "Async/GameThreadTasks.h"
#include "BenchmarkSwitches.h"
#include "Components/CapsuleComponent.h"
#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "CoopWorldPair.h"
#include "CorvainGameState.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "GameFramework/PlayerController.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/FileHelper.h"
#include "Private/MapFileLoader.h"
#include "Private/Net/InProcessNetLink.h"
#include "ServerNetClock.h"
#include "Tickable.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace RunCoopFrame
{
	constexpr float FrameSeconds = 1.f / 60.f;
	constexpr int32 TimedFrames = 1200;
	constexpr int32 MaxBootFrames = 7200;
	constexpr int32 RoomEnemies = 30;
	// Enough for the timed frames: no grunt and no player falls while they are measured.
	constexpr float FightHealth = 1000000.f;
	const TCHAR* const MapName = TEXT("Shelter_TestBiome");
	const TCHAR* const GruntPath = TEXT("/Game/Spawning/BP_RoomGrunt.BP_RoomGrunt_C");

	double Milliseconds(double Seconds) { return Seconds * 1000.0; }

	class FRunCoopScene
	{
	public:
		FRunCoopScene()
		{
			LoadRunBenchmarkProject(TEXT("RunCoopBenchmarkSaved"));
			APlayerCharacter::SetAutoPilotEnabled(true);
			// Not started: the scene makes its own two worlds. Unnamed, beside a solo scene's engine.
			Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass());
			Engine->AddToRoot();
			GEngine = Engine;
			// As the engine's start seeds them for -seed=7: the run's layout and draws are seed 7's.
			FMath::RandInit(7);
			FMath::SRandInit(7);
			FString MapText;
			FFileHelper::LoadFileToString(MapText, *FMapFileLoader::GetMapFilename(MapName));
			ServerInstance = MakeGameInstance();
			ClientInstance = MakeGameInstance();
			ServerWorld = MakeWorld(TEXT("RunServer"), ServerInstance);
			ClientWorld = MakeWorld(TEXT("RunClient"), ClientInstance);
			NetClock.BindEnd(ServerWorld);
			Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
			NetClock.BindStart();
			// The map's name first: the game tells a biome level by it as the level loads.
			ServerWorld->URL = FURL(nullptr, *(FString(MapName) + TEXT("?listen")), TRAVEL_Absolute);
			ClientWorld->URL = FURL(nullptr, MapName, TRAVEL_Absolute);
			FMapFileLoader::LoadTextIntoWorld(ServerWorld, MapText, MapName);
			FMapFileLoader::LoadTextIntoWorld(ClientWorld, MapText, MapName);
			StartWorld(ServerWorld, ServerInstance, true);
			StartWorld(ClientWorld, ClientInstance, false);

			// Up to the hall's own spawn, with both players in the game (the client's map generated
			// and its player out of its wait): the level's boot.
			while (Frame < MaxBootFrames && (HallEnemies().Num() == 0 || ClientCharacter() == nullptr || !ClientCharacter()->bLevelFullyGeneratedOnClient))
			{
				StepBoth();
			}
			FillTheHall();
			// The added grunts see the players and take their tickets before the timed frames.
			for (int32 Warm = 0; Warm < 120; ++Warm)
			{
				StepBoth();
			}
			TakeOverTicks();
		}

		~FRunCoopScene()
		{
			NetClock.Unbind();
			CoopWorldPair::TearDown(ServerInstance, ClientInstance, ServerWorld, ClientWorld, Link);
			for (int32 Round = 0; Round < 16 && FGameThreadTasks::NumPending() > 0; ++Round)
			{
				FGameThreadTasks::Pump();
			}
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			CollectGarbage(RF_NoFlags);
			APlayerCharacter::SetAutoPilotEnabled(false);
		}

		// One timed server frame, then the client's (timed apart, outside the benchmark's clock).
		void Frame_(benchmark::State& State)
		{
			AllocationCounter::Start();
			TimedServerFrame();
			Allocations += AllocationCounter::Stop();
			State.PauseTiming();
			const double ClientStart = FPlatformTime::Seconds();
			ClientWorld->Tick(LEVELTICK_All, FrameSeconds);
			ClientSeconds += FPlatformTime::Seconds() - ClientStart;
			TickEngineObjects();
			EndFrame();
			State.ResumeTiming();
		}

		void Report(benchmark::State& State) const
		{
			const double PerFrame = Frames > 0 ? 1.0 / Frames : 0.0;
			State.counters["enemies"] = Milliseconds(EnemySeconds * PerFrame);
			State.counters["bullets"] = Milliseconds(BulletSeconds * PerFrame);
			State.counters["movement"] = Milliseconds(MovementSeconds * PerFrame);
			State.counters["net"] = Milliseconds(NetTotalSeconds * PerFrame);
			State.counters["streaming"] = Milliseconds(StreamingSeconds * PerFrame);
			State.counters["rest"] = Milliseconds(RestSeconds * PerFrame);
			State.counters["client_ms"] = Milliseconds(ClientSeconds * PerFrame);
			State.counters["live_enemies"] = static_cast<double>(LiveEnemies());
			State.counters["live_bullets"] = Bullets != nullptr ? static_cast<double>(Bullets->GetActiveBullets().Num()) : 0.0;
			State.counters["players"] = static_cast<double>(ServerCharacters.Num());
			State.counters["allocations"] = static_cast<double>(Allocations) * PerFrame;
		}

	private:
		static UGameInstance* MakeGameInstance()
		{
			// The game's own instance, as the host's engine makes it.
			UGameInstance* Instance = NewObject<UGameInstance>(GEngine, UGameMapsSettings::GetGameInstanceClass());
			Instance->AddToRoot();
			Instance->InitializeStandalone();
			if (Instance->GetFirstGamePlayer() == nullptr)
			{
				FString Error;
				Instance->CreateLocalPlayer(0, Error, false);
			}
			return Instance;
		}

		static UWorld* MakeWorld(const TCHAR* Name, UGameInstance* Instance)
		{
			UWorld* World = CoopWorldPair::MakeWorld(Name, Instance);
			Instance->OnWorldChanged(nullptr, World);
			return World;
		}

		static void StartWorld(UWorld* World, UGameInstance* Instance, bool bServer)
		{
			const FURL URL = World->URL;
			World->SetGameMode(URL);
			World->InitializeActorsForPlay(URL);
			if (bServer)
			{
				FString Error;
				Instance->GetFirstGamePlayer()->SpawnPlayActor(URL.ToString(true), Error, World);
			}
			World->BeginPlay();
			Instance->LoadComplete(0.f, World->GetMapName());
			// The match starts at once, as the host's listen server starts it.
			AGameMode* GameMode = World->GetAuthGameMode<AGameMode>();
			if (GameMode != nullptr && !GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
		}

		void StepBoth()
		{
			++Frame;
			FApp::SetDeltaTime(FrameSeconds);
			FApp::SetCurrentTime(Frame * double(FrameSeconds));
			FGameThreadTasks::Pump();
			ServerWorld->Tick(LEVELTICK_All, FrameSeconds);
			ClientWorld->Tick(LEVELTICK_All, FrameSeconds);
			TickEngineObjects();
			++GFrameCounter;
			++GFrameNumber;
		}

		// What the engine ticks after its worlds: its tickable objects and its core ticker.
		void TickEngineObjects()
		{
			FTickableGameObject::TickObjects(ServerWorld, LEVELTICK_All, false, FrameSeconds);
			FTSTicker::GetCoreTicker().Tick(FrameSeconds);
		}

		void EndFrame()
		{
			++GFrameCounter;
			++GFrameNumber;
		}

		// Not inlined, so a profiler can count it alone.
		FORCENOINLINE void TimedServerFrame()
		{
			++Frame;
			FApp::SetDeltaTime(FrameSeconds);
			FApp::SetCurrentTime(Frame * double(FrameSeconds));
			const double Start = FPlatformTime::Seconds();
			FGameThreadTasks::Pump();
			const double AfterTasks = FPlatformTime::Seconds();
			Enemies->Tick(FrameSeconds);
			const double AfterEnemies = FPlatformTime::Seconds();
			Bullets->Tick(FrameSeconds);
			const double AfterBullets = FPlatformTime::Seconds();
			for (APlayerCharacter* Character : ServerCharacters)
			{
				if (IsValid(Character))
				{
					UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
					Movement->TickComponent(FrameSeconds, LEVELTICK_All, &Movement->PrimaryComponentTick);
				}
			}
			const double AfterMovement = FPlatformTime::Seconds();
			if (IsValid(LevelGen))
			{
				LevelGen->Tick(FrameSeconds);
			}
			ServerWorld->UpdateLevelStreaming();
			const double AfterStreaming = FPlatformTime::Seconds();
			NetClock.ResetFrame();
			ServerWorld->Tick(LEVELTICK_All, FrameSeconds);
			const double End = FPlatformTime::Seconds();
			EnemySeconds += AfterEnemies - AfterTasks;
			BulletSeconds += AfterBullets - AfterEnemies;
			MovementSeconds += AfterMovement - AfterBullets;
			StreamingSeconds += AfterStreaming - AfterMovement;
			NetTotalSeconds += NetClock.FrameSeconds();
			RestSeconds += (AfterTasks - Start) + (End - AfterStreaming - NetClock.FrameSeconds());
			++Frames;
		}

		ARunReferee* ServerReferee() const
		{
			TActorIterator<ARunReferee> It(ServerWorld);
			return It ? *It : nullptr;
		}

		// The living grunts the hall's overseer spawned, as the host's referee saw them.
		TArray<AEnemyBase*> HallEnemies() const
		{
			TArray<AEnemyBase*> Result;
			const ARunReferee* Referee = ServerReferee();
			for (const ARunReferee::FRoomRecord& Room : Referee != nullptr ? Referee->GetRooms() : TArray<ARunReferee::FRoomRecord>())
			{
				for (const TWeakObjectPtr<AEnemyBase>& Enemy : Room.Spawned)
				{
					if (IsAlive(Enemy.Get()))
					{
						Result.Add(Enemy.Get());
					}
				}
			}
			return Result;
		}

		static bool IsAlive(const AEnemyBase* Enemy)
		{
			const UHealthComponent* Health = IsValid(Enemy) ? Enemy->GetHealthComponent() : nullptr;
			return Health != nullptr && Health->IsAlive();
		}

		APlayerCharacter* ClientCharacter() const
		{
			const UNetConnection* Connection = Link->GetServerSideConnection();
			const APlayerController* Controller = Connection != nullptr ? Connection->PlayerController : nullptr;
			return Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
		}

		// Beside each of the hall's living grunts, more in a ring round it, of the same class, up to 30.
		void FillTheHall()
		{
			const TArray<AEnemyBase*> Spawned = HallEnemies();
			check(Spawned.Num() > 0);
			UClass* Grunt = LoadObject<UClass>(nullptr, GruntPath);
			check(Grunt != nullptr);
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
			for (int32 Index = Spawned.Num(); Index < RoomEnemies; ++Index)
			{
				const AEnemyBase* Beside = Spawned[Index % Spawned.Num()];
				const float Angle = (Index / Spawned.Num()) * (2.f * PI / 6.f);
				const FVector At = Beside->GetActorLocation() + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * 150.f;
				ServerWorld->SpawnActor<AEnemyBase>(Grunt, FTransform(Beside->GetActorRotation(), At), Parameters);
			}
			Enemies = AEnemyManager::Get(ServerWorld);
			Bullets = ABulletManager::Get(ServerWorld);
			check(Enemies != nullptr && Bullets != nullptr);
			for (AEnemyBase* Enemy : Enemies->GetEnemies())
			{
				Toughen(Enemy);
			}
			for (TActorIterator<APlayerCharacter> It(ServerWorld); It; ++It)
			{
				ServerCharacters.Add(*It);
				Toughen(*It);
			}
			for (TActorIterator<ALevelGenBaseActor> It(ServerWorld); It && LevelGen == nullptr; ++It)
			{
				LevelGen = *It;
			}
		}

		static void Toughen(AActor* Actor)
		{
			UHealthComponent* Health = IsValid(Actor) ? Actor->FindComponentByClass<UHealthComponent>() : nullptr;
			if (Health != nullptr)
			{
				Health->SetMaxHealth(FightHealth);
				Health->ModifyHealth(FightHealth);
			}
		}

		int32 LiveEnemies() const
		{
			int32 Count = 0;
			for (const AEnemyBase* Enemy : Enemies != nullptr ? Enemies->GetEnemies() : TArray<AEnemyBase*>())
			{
				Count += IsAlive(Enemy) ? 1 : 0;
			}
			return Count;
		}

		// The timed systems are ticked by the benchmark; the net driver is timed by bindings
		// around its own.
		void TakeOverTicks()
		{
			Enemies->SetActorTickEnabled(false);
			Bullets->SetActorTickEnabled(false);
			for (APlayerCharacter* Character : ServerCharacters)
			{
				Character->GetCharacterMovement()->SetComponentTickEnabled(false);
			}
			if (IsValid(LevelGen))
			{
				LevelGen->SetActorTickEnabled(false);
			}
		}

		UGameEngine* Engine = nullptr;
		UGameInstance* ServerInstance = nullptr;
		UGameInstance* ClientInstance = nullptr;
		UWorld* ServerWorld = nullptr;
		UWorld* ClientWorld = nullptr;
		TSharedPtr<FInProcessNetLink> Link;
		TArray<APlayerCharacter*> ServerCharacters;
		AEnemyManager* Enemies = nullptr;
		ABulletManager* Bullets = nullptr;
		ALevelGenBaseActor* LevelGen = nullptr;
		FServerNetClock NetClock;
		int32 Frame = 0;
		double EnemySeconds = 0.0;
		double BulletSeconds = 0.0;
		double MovementSeconds = 0.0;
		double StreamingSeconds = 0.0;
		double NetTotalSeconds = 0.0;
		double RestSeconds = 0.0;
		double ClientSeconds = 0.0;
		int64 Frames = 0;
		int64 Allocations = 0;
	};
}

static void BM_RunFrameCoop(benchmark::State& State)
{
	RunCoopFrame::FRunCoopScene Scene;
	for (auto _ : State)
	{
		Scene.Frame_(State);
	}
	Scene.Report(State);
}
BENCHMARK(BM_RunFrameCoop)->Unit(benchmark::kMillisecond)->Iterations(RunCoopFrame::TimedFrames);
