// The player-bound particle component: the values of the player it follows written under their
// names each frame, and the player's mesh offered to the effect while the player allows it.
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/PlayerKZWParticleComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	// The host's character standing on a floor with an effect that takes every value.
	class FPlayerParticleTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(4000.f, 4000.f, 50.f));
			Player->SetActorLocation(FVector(0.f, 0.f, 100.f));
			Step(30);
			Effect = AddEffect(Player);
		}

		static UPlayerKZWParticleComponent* AddEffect(AActor* Owner)
		{
			UPlayerKZWParticleComponent* Added = NewObject<UPlayerKZWParticleComponent>(Owner);
			Added->bUsePlayerMeshResource = true;
			Added->bIsRemotePlayerParam = Added->bPlayerPositionParam = Added->bPlayerRotationParam = true;
			Added->bPlayerVelocityParam = Added->bPlayerMeshPositionParam = Added->bPlayerMeshRotationParam = true;
			Added->bPlayerGroundPosParam = true;
			Added->RegisterComponent();
			return Added;
		}

		FVector VectorOf(const UPlayerKZWParticleComponent* Of, const TCHAR* Name) const
		{
			const FKZWParticleArgValue* Value = Of->FindParameter(Name);
			return Value != nullptr ? Value->GetVector() : FVector(-1.f);
		}

		int32 CountCalls(EKZWParticleComponentCallKind Kind) const
		{
			int32 Count = 0;
			for (int32 Index = 0; Index < Effect->GetCalls().Num(); ++Index)
			{
				Count += Effect->GetCalls()[Index].Kind == Kind ? 1 : 0;
			}
			return Count;
		}

		APlayerTestCharacter* Player = nullptr;
		UPlayerKZWParticleComponent* Effect = nullptr;
	};
}

// The frame's hooks write every enabled value of the player; in the air, with no floor under
// it, the ground keeps the last one.
TEST_F(FPlayerParticleTest, TheFramesUpdateWritesThePlayersValues)
{
	ASSERT_EQ(Effect->GetTargetPlayer(), Player) << "its owner, as play began";
	Effect->RunParameterUpdates(DeltaSeconds);
	ASSERT_NE(Effect->FindParameter(TEXT("is_remote_player")), nullptr);
	EXPECT_EQ(Effect->FindParameter(TEXT("is_remote_player"))->Int, 0) << "this machine's own player";
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_pos")).Equals(Player->GetActorLocation(), 0.1f));
	const FRotator Rotation = Player->GetActorRotation();
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_rot")).Equals(FVector(Rotation.Pitch, Rotation.Yaw, Rotation.Roll), 0.1f));
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_velocity")).Equals(Player->GetVelocity(), 0.1f));
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_mesh_pos")).Equals(Player->GetMesh()->GetComponentLocation(), 0.1f));
	const FVector Ground = VectorOf(Effect, TEXT("ground_pos"));
	EXPECT_NEAR(Ground.Z, 0.f, 1.f) << "the floor's top under the player";

	Player->SetActorLocation(FVector(200.f, 0.f, 3000.f));
	Step();
	Effect->RunParameterUpdates(DeltaSeconds);
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_pos")).Equals(Player->GetActorLocation(), 0.1f));
	EXPECT_TRUE(VectorOf(Effect, TEXT("ground_pos")).Equals(Ground, 0.1f)) << "no floor hit in the air: the last ground stays";
}

// The mesh is offered once however often the same player is set; the player's switch turns the
// effect off and offers the mesh afresh; a player gone leaves the values as they were, and an
// owner that is no player is followed by nobody.
TEST_F(FPlayerParticleTest, TheMeshFollowsThePlayersSwitchAndAPlayerGoneLeavesTheValues)
{
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(UPlayerKZWParticleComponent::PlayerSkeletalMeshName), Player->GetMesh());
	Effect->SetTargetPlayer(Player);
	Effect->ClearRecording();
	Player->MeshResourceEnabled.Broadcast(false);
	EXPECT_EQ(CountCalls(EKZWParticleComponentCallKind::Deactivate), 1) << "one binding";
	Player->MeshResourceEnabled.Broadcast(true);
	EXPECT_EQ(CountCalls(EKZWParticleComponentCallKind::SkeletalMesh), 1);

	Effect->RunParameterUpdates(DeltaSeconds);
	const FVector Last = VectorOf(Effect, TEXT("player_pos"));
	Effect->SetTargetPlayer(nullptr);
	Effect->ClearRecording();
	Player->MeshResourceEnabled.Broadcast(false);
	EXPECT_EQ(CountCalls(EKZWParticleComponentCallKind::Deactivate), 0) << "unbound with its player";
	Player->SetActorLocation(FVector(300.f, 0.f, 100.f));
	Effect->RunParameterUpdates(DeltaSeconds);
	EXPECT_TRUE(VectorOf(Effect, TEXT("player_pos")).Equals(Last, 0.1f));

	AActor* NotAPlayer = World->SpawnActor<AActor>();
	NotAPlayer->SetRootComponent(NewObject<USceneComponent>(NotAPlayer));
	UPlayerKZWParticleComponent* Elsewhere = AddEffect(NotAPlayer);
	Elsewhere->RunParameterUpdates(DeltaSeconds);
	EXPECT_EQ(Elsewhere->GetTargetPlayer(), nullptr);
	EXPECT_EQ(Elsewhere->FindParameter(TEXT("player_pos")), nullptr) << "nothing written";
}

TEST_F(FPlayerParticleTest, BindingToThePlayersSwitchDropsTheBindingsOfGoneObjects)
{
	UAltFireEventRecorder* Gone = NewObject<UAltFireEventRecorder>(World);
	Player->MeshResourceEnabled.AddDynamic(Gone, &UAltFireEventRecorder::ActiveChanged);
	Effect->SetTargetPlayer(nullptr);
	Gone->MarkAsGarbage();
	Effect->SetTargetPlayer(Player);
	Effect->SetTargetPlayer(Player);
	ASSERT_EQ(Player->MeshResourceEnabled.GetInvocationList().Num(), 1) << "this one, once; the gone one dropped";
	EXPECT_EQ(Player->MeshResourceEnabled.GetInvocationList()[0].GetUObject(), Effect);

	UAltFireEventRecorder* Later = NewObject<UAltFireEventRecorder>(World);
	Player->MeshResourceEnabled.AddDynamic(Later, &UAltFireEventRecorder::ActiveChanged);
	Later->MarkAsGarbage();
	Effect->SetTargetPlayer(nullptr);
	EXPECT_TRUE(Player->MeshResourceEnabled.GetInvocationList().IsEmpty()) << "unbinding drops its own and the gone ones";
}
