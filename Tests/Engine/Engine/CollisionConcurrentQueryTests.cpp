// A frame's asynchronous traces and overlaps run on the task pool's workers, beside each other,
// while the game thread waits. Each must answer exactly as the same query asked synchronously on
// the game thread does (every float to the bit, the same hits in the same order), over a scene
// of every kind of body, with bodies still waiting in an open batch; the delegates must then run
// on the game thread in the order the queries were asked. Run under the thread sanitizer too.
#include "CollisionTestWorld.h"

#include "Async/TaskPool.h"
#include "Engine/World.h"
#include "Math/RandomStream.h"
#include "Private/CollisionScene.h"
#include "WorldCollision.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
	FString Bits(float Value)
	{
		uint32 Raw = 0;
		std::memcpy(&Raw, &Value, sizeof(Raw));
		return FString::Printf(TEXT("%08x"), Raw);
	}

	FString Bits(const FVector& V) { return Bits(V.X) + TEXT(",") + Bits(V.Y) + TEXT(",") + Bits(V.Z); }

	FString Exactly(const TArray<FHitResult>& Hits)
	{
		FString Out;
		for (const FHitResult& Hit : Hits)
		{
			Out += FString::Printf(TEXT("[%s b%d s%d t%s d%s p%s i%s n%s in%s pen%s]"), *GetNameSafe(Hit.GetActor()), Hit.bBlockingHit, Hit.bStartPenetrating, *Bits(Hit.Time),
				*Bits(Hit.Distance), *Bits(Hit.Location), *Bits(Hit.ImpactPoint), *Bits(Hit.Normal), *Bits(Hit.ImpactNormal), *Bits(Hit.PenetrationDepth));
		}
		return Out;
	}

	FString Exactly(const TArray<FOverlapResult>& Overlaps)
	{
		FString Out;
		for (const FOverlapResult& Overlap : Overlaps)
		{
			Out += FString::Printf(TEXT("[%s b%d]"), *GetNameSafe(Overlap.GetActor()), Overlap.bBlockingHit);
		}
		return Out;
	}

	FVector RandomPoint(FRandomStream& Random) { return FVector(Random.FRandRange(-1200.f, 1200.f), Random.FRandRange(-1200.f, 1200.f), Random.FRandRange(-200.f, 400.f)); }

	struct FQuery
	{
		FCollisionShape Shape;
		FQuat Rot;
		FVector Start;
		FVector End;
		EAsyncTraceType Type;
	};
}

class FCollisionConcurrentQueryTest : public FCollisionWorldTest
{
protected:
	// Boxes turned and not, spheres, capsules upright and tilted, trigger volumes and soft
	// characters' set-apart shapes, resting and moving; the last ones still wait in an open batch.
	void BuildScene(FRandomStream& Random)
	{
		TArray<AActor*> Moved;
		for (int32 Index = 0; Index < 160; ++Index)
		{
			const FString Label = FString::Printf(TEXT("Body%d"), Index);
			const FVector At = RandomPoint(Random);
			const FRotator Turn(0.f, Random.FRandRange(0.f, 90.f), Index % 3 == 0 ? Random.FRandRange(0.f, 40.f) : 0.f);
			auto Turned = [Turn](UPrimitiveComponent& Component) { Component.SetWorldRotation(Turn); };
			switch (Index % 5)
			{
			case 0: Moved.Add(SpawnBox(World, Label, At, FVector(Random.FRandRange(10.f, 120.f), Random.FRandRange(10.f, 120.f), Random.FRandRange(5.f, 80.f)), TEXT("BlockAll"), Turned)); break;
			case 1: SpawnSphere(World, Label, At, Random.FRandRange(10.f, 90.f)); break;
			case 2: SpawnCapsule(World, Label, At, Random.FRandRange(20.f, 50.f), Random.FRandRange(50.f, 100.f), TEXT("Pawn"), Index % 2 == 0 ? TFunction<void(UPrimitiveComponent&)>(Turned) : nullptr); break;
			case 3: SpawnSphere(World, Label, At, Random.FRandRange(50.f, 300.f), TEXT("BlockAll"), [](UPrimitiveComponent& Component) { MakeVolume(Component); }); break;
			default: SpawnCapsule(World, Label, At, 40.f, 90.f, TEXT("Pawn"), [](UPrimitiveComponent& Component) { MakeSoft(Component); }); break;
			}
		}
		// Frame steps set the resting bodies apart from the moving ones: both trees are walked.
		FCollisionScene& Scene = *World->GetCollisionScene();
		Scene.EndFrame();
		Scene.EndFrame();
		for (int32 Index = 0; Index < Moved.Num(); Index += 4)
		{
			Moved[Index]->SetActorLocation(RandomPoint(Random));
		}
		Scene.BeginBodyBatch();
		for (int32 Index = 0; Index < 40; ++Index)
		{
			SpawnBox(World, FString::Printf(TEXT("Waiting%d"), Index), RandomPoint(Random), FVector(Random.FRandRange(10.f, 100.f)));
		}
	}

	// A soft character's shape: only pawns' queries touch it, from the scene's set-apart world.
	static void MakeSoft(UPrimitiveComponent& Component)
	{
		Component.SetCollisionObjectType(ECC_Pawn);
		Component.SetCollisionResponseToAllChannels(ECR_Ignore);
		Component.SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
	}

	static FQuery MakeQuery(FRandomStream& Random, int32 Index)
	{
		static const FCollisionShape Shapes[] = {FCollisionShape::LineShape, FCollisionShape::MakeSphere(20.f), FCollisionShape::MakeBox(FVector(30.f, 20.f, 10.f)),
			FCollisionShape::MakeCapsule(34.f, 88.f)};
		FQuery Query;
		Query.Shape = Shapes[Index % 4];
		Query.Rot = Index % 7 == 0 ? FRotator(0.f, Random.FRandRange(0.f, 360.f), 0.f).Quaternion() : FQuat::Identity;
		Query.Start = RandomPoint(Random);
		// Long traces across the scene, and short moves that stay near their start.
		Query.End = Index % 3 == 0 ? Query.Start + Random.VRand() * Random.FRandRange(1.f, 20.f) : RandomPoint(Random);
		Query.Type = Index % 2 == 0 ? EAsyncTraceType::Multi : EAsyncTraceType::Single;
		return Query;
	}

	FString Synchronously(const FQuery& Query) const
	{
		TArray<FHitResult> Hits;
		if (Query.Type == EAsyncTraceType::Multi)
		{
			World->SweepMultiByChannel(Hits, Query.Start, Query.End, Query.Rot, ECC_Visibility, Query.Shape);
		}
		else
		{
			FHitResult Hit;
			if (World->SweepSingleByChannel(Hit, Query.Start, Query.End, Query.Rot, ECC_Visibility, Query.Shape))
			{
				Hits.Add(Hit);
			}
		}
		return Exactly(Hits);
	}
};

TEST_F(FCollisionConcurrentQueryTest, QueriesOnWorkersAnswerAsOnTheGameThreadAndDelegatesRunInOrder)
{
	ASSERT_GT(FTaskPool::Get().NumWorkers(), 0) << "no workers: nothing would run concurrently";
	FRandomStream Random(1234);
	BuildScene(Random);
	constexpr int32 NumTraces = 600;
	constexpr int32 NumOverlaps = 200;
	TArray<FQuery> Queries;
	TArray<FTraceHandle> TraceHandles;
	TArray<FTraceHandle> OverlapHandles;
	TArray<uint32> DelegateOrder;
	bool bDelegatesOnGameThread = true;
	const std::thread::id GameThread = std::this_thread::get_id();
	FTraceDelegate OnTrace;
	OnTrace.BindLambda([&](const FTraceHandle&, FTraceDatum& Datum)
	{
		DelegateOrder.Add(Datum.UserData);
		bDelegatesOnGameThread &= std::this_thread::get_id() == GameThread;
	});
	FOverlapDelegate OnOverlap;
	OnOverlap.BindLambda([&](const FTraceHandle&, FOverlapDatum& Datum) { DelegateOrder.Add(Datum.UserData); });
	for (int32 Index = 0; Index < NumTraces; ++Index)
	{
		const FQuery& Query = Queries.Add_GetRef(MakeQuery(Random, Index));
		TraceHandles.Add(World->AsyncSweepByChannel(Query.Type, Query.Start, Query.End, Query.Rot, ECC_Visibility, Query.Shape, FCollisionQueryParams::DefaultQueryParam,
			FCollisionResponseParams::DefaultResponseParam, &OnTrace, (uint32)Index));
	}
	TArray<FQuery> Overlaps;
	for (int32 Index = 0; Index < NumOverlaps; ++Index)
	{
		const FQuery& Query = Overlaps.Add_GetRef(MakeQuery(Random, Index));
		OverlapHandles.Add(World->AsyncOverlapByChannel(Query.Start, Query.Rot, ECC_Pawn, Query.Shape, FCollisionQueryParams::DefaultQueryParam,
			FCollisionResponseParams::DefaultResponseParam, &OnOverlap, (uint32)(NumTraces + Index)));
	}
	World->RunAsyncCollisionQueries();
	World->GetCollisionScene()->EndBodyBatch();

	TArray<uint32> InOrder;
	for (uint32 Index = 0; Index < NumTraces + NumOverlaps; ++Index)
	{
		InOrder.Add(Index);
	}
	EXPECT_EQ(DelegateOrder, InOrder);
	EXPECT_TRUE(bDelegatesOnGameThread);
	int32 NumHit = 0;
	for (int32 Index = 0; Index < NumTraces; ++Index)
	{
		FTraceDatum Datum;
		ASSERT_TRUE(World->QueryTraceData(TraceHandles[Index], Datum));
		NumHit += Datum.OutHits.Num() > 0 ? 1 : 0;
		EXPECT_EQ(Exactly(Datum.OutHits), Synchronously(Queries[Index])) << "trace " << Index;
	}
	for (int32 Index = 0; Index < NumOverlaps; ++Index)
	{
		FOverlapDatum Datum;
		ASSERT_TRUE(World->QueryOverlapData(OverlapHandles[Index], Datum));
		const FQuery& Query = Overlaps[Index];
		TArray<FOverlapResult> Expected;
		World->OverlapMultiByChannel(Expected, Query.Start, Query.Rot, ECC_Pawn, Query.Shape);
		NumHit += Datum.OutOverlaps.Num() > 0 ? 1 : 0;
		EXPECT_EQ(Exactly(Datum.OutOverlaps), Exactly(Expected)) << "overlap " << Index;
	}
	// The scene is dense enough that most queries meet something.
	EXPECT_GT(NumHit, (NumTraces + NumOverlaps) / 2);
}

TEST_F(FCollisionConcurrentQueryTest, AFewQueriesAndAFrameWithoutAnyAnswerToo)
{
	FRandomStream Random(77);
	BuildScene(Random);
	World->GetCollisionScene()->EndBodyBatch();
	World->RunAsyncCollisionQueries();
	for (int32 Num : {1, 3})
	{
		TArray<FQuery> Queries;
		TArray<FTraceHandle> Handles;
		for (int32 Index = 0; Index < Num; ++Index)
		{
			const FQuery& Query = Queries.Add_GetRef(MakeQuery(Random, Index));
			Handles.Add(World->AsyncSweepByChannel(Query.Type, Query.Start, Query.End, Query.Rot, ECC_Visibility, Query.Shape));
		}
		World->RunAsyncCollisionQueries();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			FTraceDatum Datum;
			ASSERT_TRUE(World->QueryTraceData(Handles[Index], Datum));
			EXPECT_EQ(Exactly(Datum.OutHits), Synchronously(Queries[Index]));
		}
	}
}

TEST_F(FCollisionConcurrentQueryTest, EachFramesQueriesSeeTheBodiesAsTheyAreThen)
{
	// Between frames, bodies move, stop answering the queries' channel or start again, come and
	// go, and the frame steps set resting ones apart: each frame's queries, walking copies of the
	// broadphase's trees made for them, must answer as the trees themselves do then (the queries
	// asked synchronously before the frame's, the trees having changed since the last copies).
	FRandomStream Random(4321);
	BuildScene(Random);
	FCollisionScene& Scene = *World->GetCollisionScene();
	Scene.EndBodyBatch();
	// They start ignoring the channel: a query that passed over the bodies by what they answered
	// when made would miss them once they block it.
	auto IgnoresChannel = [](UPrimitiveComponent& Component) { Component.SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore); };
	TArray<ACollisionTestActor*> Changing;
	for (int32 Index = 0; Index < 12; ++Index)
	{
		Changing.Add(SpawnBox(World, FString::Printf(TEXT("Changing%d"), Index), RandomPoint(Random), FVector(60.f, 60.f, 60.f), TEXT("BlockAll"), IgnoresChannel));
	}
	int32 NumHit = 0;
	for (int32 Frame = 0; Frame < 6; ++Frame)
	{
		for (int32 Index = Frame % 3; Index < Changing.Num(); Index += 3)
		{
			Changing[Index]->SetActorLocation(RandomPoint(Random));
		}
		// Every box ignores the channel every other frame, half of them in turn.
		for (int32 Index = 0; Index < Changing.Num(); Index += 2)
		{
			RootOf(Changing[Index])->SetCollisionResponseToChannel(ECC_Visibility, (Frame + Index / 2) % 2 == 0 ? ECR_Block : ECR_Ignore);
		}
		Changing.Add(SpawnBox(World, FString::Printf(TEXT("Added%d"), Frame), RandomPoint(Random), FVector(40.f, 40.f, 40.f), TEXT("BlockAll"), IgnoresChannel));
		Changing[Frame]->Destroy();
		Changing.RemoveAt(Frame);
		if (Frame % 2 == 1)
		{
			Scene.EndFrame();
		}
		// Random queries, and lines through each changing box.
		TArray<FQuery> Queries;
		for (int32 Index = 0; Index < 120; ++Index)
		{
			Queries.Add(MakeQuery(Random, Index));
		}
		for (ACollisionTestActor* Box : Changing)
		{
			const FVector Centre = Box->GetActorLocation();
			Queries.Add({FCollisionShape::LineShape, FQuat::Identity, Centre - FVector(500.f, 30.f, 10.f), Centre + FVector(500.f, 30.f, 10.f), EAsyncTraceType::Multi});
		}
		TArray<FString> Expected;
		TArray<FTraceHandle> Handles;
		for (const FQuery& Query : Queries)
		{
			Expected.Add(Synchronously(Query));
			Handles.Add(World->AsyncSweepByChannel(Query.Type, Query.Start, Query.End, Query.Rot, ECC_Visibility, Query.Shape));
		}
		World->RunAsyncCollisionQueries();
		for (int32 Index = 0; Index < Queries.Num(); ++Index)
		{
			FTraceDatum Datum;
			ASSERT_TRUE(World->QueryTraceData(Handles[Index], Datum));
			NumHit += Datum.OutHits.Num() > 0 ? 1 : 0;
			EXPECT_EQ(Exactly(Datum.OutHits), Expected[Index]) << "frame " << Frame << ", query " << Index;
		}
	}
	EXPECT_GT(NumHit, 300);
}
