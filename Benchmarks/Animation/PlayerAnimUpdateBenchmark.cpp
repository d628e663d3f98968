// BM_PlayerAnimUpdate: one frame of the player anim instance's game-thread work, its pre-update
// (the montage input check, the floating capsule, the last frame's three ground probes read, the
// floor correction) and its secondary update (the feet's sockets sampled, this frame's probes
// asked), on a player standing on a floor, its mesh a pelvis and two feet with their sockets; the
// world's end-of-frame queries run outside the timed part ("ground" 1: the feet's probes found
// the floor). Target: 15 us a frame, no allocation after warm-up (the probes' handles live
// inline).
#include "CoreMinimal.h"
#include "../Player/AimWorld.h"
#include "AllocationCounter.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
	USkeletalMesh* MakeFeet()
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
		const TCHAR* Names[] = {TEXT("pelvis"), TEXT("ball_l"), TEXT("ball_r")};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			FMeshBoneInfo Bone;
			Bone.Name = Names[Index];
			Bone.ParentIndex = Index == 0 ? INDEX_NONE : 0;
			Bone.RefPose = FTransform(Index == 0 ? FVector(0.f, 0.f, 95.f) : FVector(12.f, Index == 1 ? -10.f : 10.f, -95.f));
			Mesh->Bones.Add(Bone);
		}
		for (const TCHAR* Socket : {TEXT("foot_l"), TEXT("foot_r")})
		{
			FMeshSocketInfo& Info = Mesh->Sockets.AddDefaulted_GetRef();
			Info.SocketName = Socket;
			Info.BoneName = Socket[5] == 'l' ? TEXT("ball_l") : TEXT("ball_r");
		}
		Mesh->AddToRoot();
		return Mesh;
	}

	void BM_PlayerAnimUpdate(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		APlayerCharacter* Player = Scene.Character;
		// Down on the floor (the aim world keeps its player flying above it).
		Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
		Player->SetActorLocation(FVector(0.f, 0.f, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 1.f));
		Scene.Tick(10);
		Player->GetMesh()->SetSkeletalMesh(MakeFeet());
		Player->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
		UPlayerAnimInstance* Anim = Cast<UPlayerAnimInstance>(Player->GetMesh()->GetAnimInstance());
		Anim->RegisterOwner(Player, Player->GetAnimationMessagingComponent());
		const float Delta = 1.f / 60.f;
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Anim->PreUpdateAnimation(Delta);
			Anim->SecondaryUpdate(Delta);
			Scene.World->RunAsyncCollisionQueries();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Anim->PreUpdateAnimation(Delta);
			Anim->SecondaryUpdate(Delta);
			Allocations += AllocationCounter::Stop();
			State.PauseTiming();
			Scene.World->RunAsyncCollisionQueries();
			State.ResumeTiming();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
		State.counters["ground"] = Anim->LeftFootData.TraceHit.bBlockingHit ? 1.0 : 0.0;
	}
	BENCHMARK(BM_PlayerAnimUpdate)->Unit(benchmark::kMicrosecond);
}
