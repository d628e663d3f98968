// The animation messaging component's cost:
//  - BM_MessagingTick: one frame of the messaging components of 100 enemies, each with 3 to 5
//    pending requests that cannot be declined and an active request answered by a montage action
//    whose segments the component steps (every segment is cut after two frames). The montages
//    advance outside the timed part; a request that ran out of segments ends and the next
//    pending one starts inside it, and its place in the queue is refilled outside. Target: the
//    frame's 100 component ticks under 100 us on one core, no allocation after warm-up.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Animation/AnimNotify_ActionSegmentMarker.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 EnemyCount = 100;
	constexpr int32 SegmentCount = 40;
	constexpr float FrameSeconds = 1.f / 60.f;

	UCharacterAnimAction_Montage* MakeSteppingAction()
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
		Montage->SequenceLength = SegmentCount;
		for (int32 Index = 0; Index < SegmentCount; ++Index)
		{
			UAnimNotify_ActionSegmentMarker* Marker = NewObject<UAnimNotify_ActionSegmentMarker>(Montage);
			Marker->SegmentType = static_cast<EAnimationActionSegmentType>(Index % 3);
			FAnimNotifyEvent& Event = Montage->Notifies.AddDefaulted_GetRef();
			Event.TriggerTime = Index;
			Event.Notify = Marker;
		}
		UCharacterAnimAction_Montage* Action = NewObject<UCharacterAnimAction_Montage>(GetTransientPackage());
		Action->ControlFlags = ECharacterControlFlags::DisableMovement;
		Action->SetMontage(Montage);
		for (FMontageActionSegment& Segment : Action->EventSegments)
		{
			Segment.bOverrideLength = true;
			Segment.TargetLength = 1.5f * FrameSeconds;
			Segment.ShortenMode = EAnimationSegmentTimeCorrectionMode::ClipFromStart;
		}
		return Action;
	}

	struct FEnemy
	{
		AEnemyBase* Enemy = nullptr;
		UAnimationMessagingComponent* Messaging = nullptr;
		TArray<UAnimRequestDescriptionData_EnemyAction*> Requests;
		int32 Wanted = 3;
	};

	struct FMessagingRoom
	{
		FMessagingRoom()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MessagingBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Action = MakeSteppingAction();
			Action->AddToRoot();
			for (int32 Index = 0; Index < EnemyCount; ++Index)
			{
				FActorSpawnParameters Params;
				Params.bDeferConstruction = true;
				Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
				FEnemy& Entry = Enemies.AddDefaulted_GetRef();
				Entry.Enemy = World->SpawnActor<AEnemyBase>(Params);
				Entry.Enemy->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
				Entry.Enemy->FinishSpawning(FTransform(FVector(Index * 300.f, 0.f, 200.f)));
				Cast<UScriptedCharacterAnimInstance>(Entry.Enemy->GetCharacterAnimInstance())->RequestActions.Add(EAnimationRequestType::AttackWeapon, Action);
				Entry.Messaging = Entry.Enemy->GetAnimationMessagingComponent();
				Entry.Wanted = 3 + Index % 3;
				for (int32 Request = 0; Request < 6; ++Request)
				{
					UAnimRequestDescriptionData_EnemyAction* Description = UAnimRequestDescriptionData_EnemyAction::Create(Entry.Enemy, EAnimationRequestType::AttackWeapon, Request);
					Description->bCanBeDeclined = false;
					Entry.Requests.Add(Description);
				}
				Refill(Entry);
			}
		}

		~FMessagingRoom()
		{
			Action->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// Keeps the wanted number of requests pending beside the active one.
		void Refill(FEnemy& Entry)
		{
			for (UAnimRequestDescriptionData_EnemyAction* Description : Entry.Requests)
			{
				if (Entry.Messaging->AnimationRequests.Num() >= Entry.Wanted)
				{
					return;
				}
				const bool bActive = Entry.Messaging->HasActiveRequest() && Entry.Messaging->GetActiveRequest().DescriptionData == Description;
				if (!bActive && !Entry.Messaging->AnimationRequests.Contains(Description))
				{
					FAnimationRequestDescriptor Descriptor;
					Descriptor.DescriptionData = Description;
					Descriptor.Priority = Description->Index;
					Entry.Messaging->AddAnimationRequestFromDescriptor(Entry.Enemy, Descriptor, false);
				}
			}
		}

		// The montages' advance and the queue's refill: the frame's work besides the components.
		void AdvanceAnimation()
		{
			for (FEnemy& Entry : Enemies)
			{
				Entry.Enemy->GetMesh()->TickPose(FrameSeconds, false);
				Entry.Enemy->GetMesh()->ConditionallyDispatchQueuedAnimEvents();
				Refill(Entry);
			}
		}

		void TickComponents()
		{
			for (FEnemy& Entry : Enemies)
			{
				Entry.Messaging->TickComponent(FrameSeconds, LEVELTICK_All, nullptr);
			}
		}

		UWorld* World = nullptr;
		UCharacterAnimAction_Montage* Action = nullptr;
		TArray<FEnemy> Enemies;
	};

	void BM_MessagingTick(benchmark::State& State)
	{
		FMessagingRoom Room;
		for (int32 Frame = 0; Frame < 200; ++Frame)
		{
			Room.TickComponents();
			Room.AdvanceAnimation();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Room.TickComponents();
			Allocations += AllocationCounter::Stop();
			State.PauseTiming();
			Room.AdvanceAnimation();
			State.ResumeTiming();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_MessagingTick)->Unit(benchmark::kMicrosecond);
}
