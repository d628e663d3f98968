// The custom graph nodes' cost, on a character of the arena's kind:
//  - BM_HitReactionNode: the graph's update with 20 live hits and 10 flinching bones (the
//    anim instance's copy of the events made outside the timed part). Target: 10 us an update.
//  - BM_SavePoseNode: one evaluation of a save-pose node in component space on a 100-bone pose.
//    Target: 5 us.
#include "CoreMinimal.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNodeBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/CollisionProfile.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Game/Animation/Nodes/Corvain_AnimNode_SavePose.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// A chain of bones, each 10 above its parent.
	USkeletalMesh* MakeChain(int32 Bones)
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
		for (int32 Index = 0; Index < Bones; ++Index)
		{
			FMeshBoneInfo Bone;
			Bone.Name = FName(*FString::Printf(TEXT("bone_%d"), Index));
			// Bone 0 gets parent -1, which is INDEX_NONE and makes it the root; bone 5 gets parent
			// 4, so parents precede their children.
			Bone.ParentIndex = Index - 1;
			Bone.RefPose = FTransform(FVector(0.f, 0.f, 10.f));
			Mesh->Bones.Add(Bone);
		}
		// Nothing else is sure to reference the mesh yet, and the root set keeps it alive through
		// any collection.
		Mesh->AddToRoot();
		return Mesh;
	}

	// One enemy with the scripted anim instance's hit-reaction graph on a chain of Bones bones.
	struct FAnimRoom
	{
		explicit FAnimRoom(int32 Bones)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// The project directory is set before the ini is loaded, and the ini before the
			// collision profiles, which are read from it.
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AnimNodeBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FActorSpawnParameters Params;
			// Deferred, so that the anim class is in place before FinishSpawning completes the
			// actor.
			Params.bDeferConstruction = true;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Enemy = World->SpawnActor<AEnemyBase>(Params);
			Enemy->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
			Enemy->FinishSpawning(FTransform(FVector(0.f, 0.f, 200.f)));
			Enemy->GetMesh()->SetSkeletalMesh(MakeChain(Bones));
			// Fetched only after the mesh is set, since setting a mesh can create the anim
			// instance anew and leave an earlier pointer stale.
			Anim = Cast<UScriptedCharacterAnimInstance>(Enemy->GetMesh()->GetAnimInstance());
		}

		~FAnimRoom()
		{
			// The world goes first: its actors can be collected only once it no longer holds them.
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		FCorvainAnimInstanceProxy& Proxy() { return Anim->GetProxyOnGameThread<FCorvainAnimInstanceProxy>(); }

		UWorld* World = nullptr;
		AEnemyBase* Enemy = nullptr;
		UScriptedCharacterAnimInstance* Anim = nullptr;
	};

	void BM_HitReactionNode(benchmark::State& State)
	{
		// Eleven bones: bone_0 is the base for hit directions, and bone_1 to bone_10 are the ten
		// that flinch.
		FAnimRoom Room(11);
		UCurveFloat* Curve = NewObject<UCurveFloat>(GetTransientPackage());
		Curve->AddToRoot();
		Curve->FloatCurve.AddKey(0.f, 1.f);
		Curve->FloatCurve.AddKey(0.3f, 0.6f);
		Curve->FloatCurve.AddKey(1.f, 0.f);
		// A reference into the live anim instance, so the setup below is what the proxy updates.
		// It is finished before Initialize runs.
		FAnimNode_HitReaction& Node = Room.Anim->HitReaction;
		Node.HitDirectionBaseBone = FBoneReference(TEXT("bone_0"));
		Node.Bones.SetNum(10);
		for (int32 Index = 0; Index < 10; ++Index)
		{
			Node.Bones[Index].Bone = FBoneReference(FName(*FString::Printf(TEXT("bone_%d"), Index + 1)));
			Node.Bones[Index].RotationWeightCurve = Curve;
		}
		Room.Proxy().Initialize(Room.Anim);
		for (int32 Hit = 0; Hit < 20; ++Hit)
		{
			FHitReactionEvent Event;
			Event.bIsAreaDamage = Hit % 3 == 0;
			// Hits climb the chain: hit 0 is at y -50, z 20 and hit 19 at y 45, z 96, while the
			// bones reach from z 10 to 110.
			Event.MeshSpaceHitPoint = FVector(40.f, 5.f * Hit - 50.f, 20.f + 4.f * Hit);
			Event.MeshSpaceHitDirection = FVector(-1.f, 0.1f * (Hit % 5), 0.f);
			Event.EventTime = 0.04f * Hit;
			// Calling the _Implementation body directly adds the event at once, without going
			// through the multicast's network dispatch.
			Room.Enemy->GetHealthComponent()->MulticastAddHitReactionEvent_Implementation(Event);
		}
		Room.Enemy->GetMesh()->TickPose(1.f / 60.f, false);
		FCorvainAnimInstanceProxy& Proxy = Room.Proxy();
		// Counted after TickPose, which brings the events to the proxy; the loop then updates over
		// that same set without another tick.
		const int32 Events = Proxy.HitReactionEvents.Num();
		for (auto _ : State)
		{
			Proxy.UpdateAnimation();
			benchmark::DoNotOptimize(Node.Bones[9].CachedFrameRotationOffset);
		}
		State.counters["events"] = Events;
		State.counters["instances"] = Node.HitReactionInstances.Num();
		// Unrooted only after the last update, as the node's bones still point at the curve.
		Curve->RemoveFromRoot();
	}
	BENCHMARK(BM_HitReactionNode)->Unit(benchmark::kMicrosecond);

	void BM_SavePoseNode(benchmark::State& State)
	{
		FAnimRoom Room(100);
		// This node stands outside the anim graph, so its PreUpdate and evaluation are called by
		// hand.
		FCorvain_AnimNode_SavePose Node;
		Node.PoseName = TEXT("Pose");
		Node.bComponentSpace = true;
		Room.Enemy->GetMesh()->TickPose(1.f / 60.f, false);
		Node.PreUpdate(Room.Anim);
		FCorvainAnimInstanceProxy& Proxy = Room.Proxy();
		// Built after the tick because the context takes its bones from the proxy; one context
		// serves every iteration, keeping its setup out of the timing.
		FPoseContext Output(&Proxy);
		for (auto _ : State)
		{
			Node.Evaluate_AnyThread(Output);
			benchmark::DoNotOptimize(Proxy.SavedPoses);
		}
		// FindChecked asserts if no pose was saved under this name, so a node that stored nothing
		// cannot report a plausible time.
		State.counters["bones"] = Proxy.SavedPoses.FindChecked(TEXT("Pose")).Transforms.Num();
	}
	BENCHMARK(BM_SavePoseNode)->Unit(benchmark::kMicrosecond);
}
