// The environment's per-frame work in a shelter world (a generated map) with the host's player:
// the environment controller's eased tick; a recalculation of its stack with 20 pushed elements;
// 50 room modifiers ticking with the player inside one (its neighbour search walks them all);
// the player fluid's obstacles for 4 meshes of 20 capsules in view; the fog manager following an
// airborne player in a room of 8 doors (PlayerAndDoors).
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreGlobals.h"
#include "CorvainGameState.h"
#include "Engine/LocalPlayer.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "EnvironmentBenchmarkTypes.h"
#include "FluidManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Environment/CorvainEnvironmentManager.h"
#include "Game/Environment/CorvainFogManagerComponent.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "Game/Environment/RoomModifier.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "UObject/Package.h"
#include "ZRNCameraManagerComponent.h"

#include <benchmark/benchmark.h>

// Builds one game world with a host player and prepares the environment systems in it, then times
// them one at a time. The scene is created by the first benchmark that asks for it and shared by
// the later ones, so a benchmark must undo what it pushes. Modifiers, fluid and fog have their own
// ticking switched off, and the benchmarks call their ticks by hand. Setup follows a strict order:
// game instance and local player, world and game mode, the player's spawn, begin of play, and then
// the parts that need the pawn.
AEnvironmentBenchmarkGameMode::AEnvironmentBenchmarkGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;

	template <typename T>
	T* Rooted()
	{
		// The root set keeps the object alive through garbage collection, whether or not anything
		// else refers to it.
		T* Object = NewObject<T>(GetTransientPackage());
		Object->AddToRoot();
		return Object;
	}

	struct FEnvironmentScene
	{
		FBenchmarkProject Project;
		UWorld* World = nullptr;
		APlayerController* Host = nullptr;
		UEnvironmentControllerComponent* Controller = nullptr;
		TArray<ARoomModifier*> Modifiers;
		APlayerFluidManager* Fluid = nullptr;
		AFluidManager* FluidManager = nullptr;
		UCorvainFogManagerComponent* Fog = nullptr;

		FEnvironmentScene()
		{
			UGameInstance* Instance = NewObject<UEnvironmentBenchmarkGameInstance>(GetTransientPackage());
			Instance->AddToRoot();
			Instance->Init();
			FString Error;
			ULocalPlayer* Player = Instance->CreateLocalPlayer(0, Error, false);
			// The game option carries the class path of the benchmark's game mode, so SetGameMode
			// picks that class, and with it the pawn, controller and state classes set in its
			// constructor.
			const FURL URL(nullptr, *(FString(TEXT("Shelter_EnvironmentBenchmark?game=")) + AEnvironmentBenchmarkGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Shelter_EnvironmentBenchmark"));
			World->SetGameInstance(Instance);
			World->SetGameMode(URL);
			World->InitializeActorsForPlay(URL);
			// Needs the game mode, which logs the player in, so it follows SetGameMode. The
			// controller it returns is where Pawn() later finds the character.
			Host = Player->SpawnPlayActor(URL.ToString(true), Error, World);
			World->BeginPlay();
			World->Tick(LEVELTICK_All, FrameSeconds);
			Controller = World->GetGameState<ACorvainGameState>()->GetEnvironmentController();
			MakeModifiers();
			MakeFluid();
			MakeFog();
			for (int32 Frame = 0; Frame < 3; ++Frame)
			{
				World->Tick(LEVELTICK_All, FrameSeconds);
			}
		}

		// Looks the pawn up at each call instead of storing it; the result is null if the host has
		// no pawn or one of another class.
		APlayerCharacter* Pawn() const { return Cast<APlayerCharacter>(Host->GetPawn()); }

		void MakeModifiers()
		{
			URoomTrackerComponent* Tracker = NewObject<URoomTrackerComponent>(Pawn(), TEXT("Tracker"));
			Tracker->RegisterComponent();
			// The tracker's rooms are written by hand. Modifier indices run from 0 to 49 and equal
			// their array positions, so Modifiers[7] is the one for the player's room, with its
			// neighbours at 6 and 8.
			Tracker->CurrentRoomIndex = 7;
			Tracker->PrevRoomIndex = 6;
			Tracker->NextRoomIndex = 8;
			Tracker->EnterDistance = 400.f;
			Tracker->ExitDistance = 700.f;
			NewObject<UZRNCameraManagerComponent>(Host->PlayerCameraManager, TEXT("Cameras"))->RegisterComponent();
			for (int32 Index = 0; Index < 50; ++Index)
			{
				ARoomModifier* Modifier = World->SpawnActor<ARoomModifier>();
				Modifier->ModifierRoomIndex = Index;
				// The world's frames must not tick the modifiers; the benchmark does it, so that
				// one iteration is exactly one tick of each.
				Modifier->SetActorTickEnabled(false);
				Modifiers.Add(Modifier);
			}
		}

		// Twenty bodies down a chain of bones: a sphere at every fifth, capsules otherwise.
		USkeletalMesh* MakeMesh()
		{
			USkeletalMesh* Mesh = Rooted<USkeletalMesh>();
			UPhysicsAsset* Physics = Rooted<UPhysicsAsset>();
			for (int32 Bone = 0; Bone < 20; ++Bone)
			{
				const FName Name(*FString::Printf(TEXT("bone_%02d"), Bone));
				// Bone 0 gets parent -1 and is the root; each later bone hangs from the one before
				// it. A parent thus comes earlier in the array than its child.
				Mesh->Bones.Add({Name, Bone - 1, FTransform(FRotator(0.f, 5.f, 0.f), FVector(0.f, 0.f, Bone == 0 ? 0.f : 8.f))});
				FPhysicsAssetBody& Body = Physics->Bodies.AddDefaulted_GetRef();
				// The body is tied to its bone by name, so the two must use the same one.
				Body.BoneName = Name;
				// Bones 0, 5, 10 and 15 get spheres and the other 16 capsules, which makes 80
				// bodies over the four meshes.
				Body.Shape = Bone % 5 == 0 ? EPhysicsAssetShape::Sphere : EPhysicsAssetShape::Capsule;
				Body.Center = FVector(0.f, 0.f, 4.f);
				Body.Radius = 6.f;
				Body.Length = 10.f;
				Body.Rotation = FRotator(0.f, 0.f, 30.f);
			}
			Mesh->PhysicsAsset = Physics;
			return Mesh;
		}

		void MakeFluid()
		{
			FluidManager = World->SpawnActor<AFluidManager>();
			Fluid = World->SpawnActor<APlayerFluidManager>();
			FVector Camera;
			FRotator Rotation;
			Pawn()->GetCameraTransform(Camera, Rotation);
			for (int32 Index = 0; Index < 4; ++Index)
			{
				AActor* Owner = World->SpawnActor<AActor>();
				USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Owner);
				Mesh->SetSkeletalMesh(MakeMesh());
				// An actor takes its location from its root component, so the mesh must become the
				// root before SetActorLocation below.
				Owner->SetRootComponent(Mesh);
				Mesh->RegisterComponent();
				// The owners line up along the view direction at 300, 450, 600 and 750 units from
				// the camera, which places them in front of it.
				Owner->SetActorLocation(Camera + Rotation.Vector() * (300.f + 150.f * Index));
				Fluid->RegisterFluidAffectMesh(Mesh);
			}
			Fluid->SetActorTickEnabled(false);
		}

		void MakeFog()
		{
			ULevelGenMapIngame* Ingame = Rooted<ULevelGenMapIngame>();
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Ingame);
			Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
			for (int32 Door = 0; Door < 8; ++Door)
			{
				ULevelGenRoomDoor* Made = NewObject<ULevelGenRoomDoor>(Info);
				// Doors step by 100 along X and 150 in height, so the last stands at (700, 0,
				// 1050). Their differing heights give an airborne player's position something to
				// be compared with.
				Made->Tranform = FTransform(FVector(100.f * Door, 0.f, 150.f * Door));
				Info->Doors.Add(Made);
			}
			// Refers into the Rooms array, so adding another room while it is in use could leave
			// it dangling.
			FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
			Room.Room = Info;
			Room.Transform = FTransform(FVector(1000.f, 0.f, 0.f));
			// The same placement in matrix form, derived from Transform so that the two agree; a
			// change to one must be made to the other.
			Room.RoomTrn = Room.Transform.ToMatrixWithScale();
			UBiomeManager* Biomes = World->GetGameState<ACorvainGameState>()->GetBiomeManager();
			Biomes->SetCurrentBiomeMap(Ingame, nullptr);
			Biomes->SetCurrentBiome(EBiome::Swamp);
			AEnvironmentManager* Manager = World->SpawnActor<ACorvainEnvironmentManager>();
			Fog = NewObject<UCorvainFogManagerComponent>(Manager, TEXT("FogManager"));
			// The mode is entered for the biome made current above. With a different key, the
			// PlayerAndDoors setting would not belong to the current biome.
			Fog->BiomeMode.Add(EBiome::Swamp, ECorvainFogManagerMode::PlayerAndDoors);
			Fog->RegisterComponent();
			Fog->SetComponentTickEnabled(false);
			Pawn()->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
			Pawn()->GetRootComponent()->ComponentVelocity = FVector(0.f, 0.f, -50.f);
		}
	};

	FEnvironmentScene& Scene()
	{
		// Construction happens at the first call, which the benchmarks make ahead of their timed
		// loops, so setup is not measured.
		static FEnvironmentScene Instance;
		return Instance;
	}

	void BM_EnvironmentControllerTick(benchmark::State& State)
	{
		FEnvironmentScene& S = Scene();
		const int32 Pushed = S.Controller->PushFogElement(Rooted<UEnvironmentFogDataAsset>(), 3);
		for (auto _ : State)
		{
			S.Controller->TickComponent(1.f / 30.f, LEVELTICK_All, &S.Controller->PrimaryComponentTick);
		}
		// The controller is shared and the library may call this function several times, so a
		// leftover element would add to the stack of later runs.
		S.Controller->PopElement(Pushed);
	}
	BENCHMARK(BM_EnvironmentControllerTick)->Unit(benchmark::kMicrosecond);

	void BM_EnvironmentRecalculation20Elements(benchmark::State& State)
	{
		FEnvironmentScene& S = Scene();
		TArray<int32> Pushed;
		for (int32 Index = 0; Index < 20; ++Index)
		{
			// Twenty indices give five elements of each kind. The last argument is varied by kind
			// and partly repeats: the wind elements at 2, 6, 10, 14 and 18 get 2, 0, 1, 2 and 0.
			switch (Index % 4)
			{
				case 0: Pushed.Add(S.Controller->PushFogElement(Rooted<UEnvironmentFogDataAsset>(), Index % 7)); break;
				case 1: Pushed.Add(S.Controller->PushRainElement(Rooted<UEnvironmentRainDataAsset>(), Index % 5)); break;
				case 2: Pushed.Add(S.Controller->PushWindElement(Rooted<UEnvironmentWindDataAsset>(), Index % 3)); break;
				default:
					Pushed.Add(S.Controller->PushElement(nullptr, nullptr, nullptr, nullptr, Rooted<UEnvironmentLightDataAsset>(), nullptr, Index % 6));
					break;
			}
		}
		for (auto _ : State)
		{
			S.Controller->RecalculateTargetAssets();
		}
		// Counted before the pops below. It is the whole stack, so it also shows elements that
		// were there before the twenty.
		State.counters["elements"] = S.Controller->GetElements().Num();
		for (int32 Id : Pushed)
		{
			S.Controller->PopElement(Id);
		}
	}
	BENCHMARK(BM_EnvironmentRecalculation20Elements)->Unit(benchmark::kMicrosecond);

	void BM_RoomModifiers50PlayerInsideOne(benchmark::State& State)
	{
		FEnvironmentScene& S = Scene();
		for (auto _ : State)
		{
			for (ARoomModifier* Modifier : S.Modifiers)
			{
				Modifier->Tick(1.f / 30.f);
			}
		}
		// These counters show whether the player really was inside modifier 7 after the last tick;
		// zero trackers would mean the loop had timed the empty case.
		State.counters["inside"] = S.Modifiers[7]->ActiveRoomTrackers.Num();
		State.counters["alpha"] = S.Modifiers[7]->GetCameraAlpha();
	}
	BENCHMARK(BM_RoomModifiers50PlayerInsideOne)->Unit(benchmark::kMicrosecond);

	void BM_PlayerFluidObstacles4Meshes(benchmark::State& State)
	{
		FEnvironmentScene& S = Scene();
		// The first frames grow the working storage; the counted ones must not allocate.
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			// No engine loop runs between these ticks, so the frame number is advanced by hand to
			// make each tick a new frame.
			++GFrameCounter;
			S.Fluid->Tick(FrameSeconds);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			++GFrameCounter;
			S.Fluid->Tick(FrameSeconds);
		}
		// Stop returns the total over the loop, which kAvgIterations divides by the iteration
		// count.
		State.counters["allocs/iter"] = benchmark::Counter(double(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["shapes"] = S.FluidManager->GetFrameCollisionShapes().Num();
	}
	BENCHMARK(BM_PlayerFluidObstacles4Meshes)->Unit(benchmark::kMicrosecond);

	void BM_FogUpdate8Doors(benchmark::State& State)
	{
		FEnvironmentScene& S = Scene();
		// Announces the room change once, before the timed loop. Index 0 is the single room that
		// MakeFog put into the map.
		S.World->GetGameState<ACorvainGameState>()->GetProgressManager()->OnPlayerRoomChanged.Broadcast(S.Host->PlayerState, 0, -1);
		for (auto _ : State)
		{
			S.Fog->TickComponent(FrameSeconds, LEVELTICK_All, &S.Fog->PrimaryComponentTick);
		}
	}
	BENCHMARK(BM_FogUpdate8Doors)->Unit(benchmark::kMicrosecond);
}
