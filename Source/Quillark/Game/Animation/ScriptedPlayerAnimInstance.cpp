#include "Game/Animation/ScriptedPlayerAnimInstance.h"

#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerTweakables.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

void UScriptedPlayerAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	ToComponent.LocalPose.SetLinkNode(&SubInstances);
	Lean.ComponentPose.SetLinkNode(&ToComponent);
	HitReaction.ComponentPose.SetLinkNode(&Lean);
	Pelvis.ComponentPose.SetLinkNode(&HitReaction);
	LeftFoot.ComponentPose.SetLinkNode(&Pelvis);
	RightFoot.ComponentPose.SetLinkNode(&LeftFoot);
	DeathPose.ComponentPose.SetLinkNode(&RightFoot);
	ToLocal.ComponentPose.SetLinkNode(&DeathPose);
	SavePose.InPose.SetLinkNode(&ToLocal);
	Proxy.SetRootNode(&SavePose);
	Proxy.AddGameThreadPreUpdateNode(&SubInstances);
	Proxy.AddGameThreadPreUpdateNode(&SavePose);
}

void UScriptedPlayerAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	Super::NativeUpdateAnimation(DeltaSeconds);
	// The death pose asks only the mesh's owner: an instance given after the character began play
	// (the referee's loadout) is never registered with it.
	if (const APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwningActor()))
	{
		FeedDeathPose(*Owner);
	}
	if (!IsValid(PlayerCharacter))
	{
		return;
	}
	if (PlayerTweakables::AnimFootIKUseCppVersion.Get())
	{
		const EGroundMovementType Movement = PlayerCharacter->GroundMovementType;
		UpdateFootIKData(PlayerCharacter, DeltaSeconds, Movement != EGroundMovementType::Idle, Movement == EGroundMovementType::Running);
	}
	FeedGraph(*PlayerCharacter);
}

void UScriptedPlayerAnimInstance::FeedGraph(const APlayerCharacter& Player)
{
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const FVector Velocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
	Lean.LocalVelocity = Player.GetActorRotation().UnrotateVector(Velocity);
	// The mesh comes down by the height the capsule floats (when the feet are measured from
	// there), onto the floor the probe found, and the pelvis by its own offset; each foot then
	// reaches its height from where the pelvis took it.
	const float Floating = PlayerTweakables::AnimFootIKApplyFloatingPlayerCapsule.Get() ? PlayerCapsuleFloatingHeight : 0.f;
	const float Body = FloorCorrectionZ - Floating;
	Pelvis.Translation = FVector(0.f, 0.f, Body + PelvisOffsetZ);
	const auto PlaceFoot = [this](FAnimNode_ModifyBone& Node, const FFootData& Foot) {
		Node.Translation = FVector(0.f, 0.f, Foot.IKOffset.Z - PelvisOffsetZ);
		Node.Rotation = FRotator(Foot.IKOffset.Y, 0.f, Foot.IKOffset.X);
	};
	PlaceFoot(LeftFoot, LeftFootData);
	PlaceFoot(RightFoot, RightFootData);
}

// The floor is where the capsule stands, wherever the mesh sits on it: the pose needs no foot
// probe, which a dead body no longer runs.
void UScriptedPlayerAnimInstance::FeedDeathPose(const APlayerCharacter& Player)
{
	const USkeletalMeshComponent* Mesh = GetOwningComponent();
	const UCapsuleComponent* Capsule = Player.GetCapsuleComponent();
	if (Player.GetCurrentPlayerStatus().bIsAlive || Mesh == nullptr || Capsule == nullptr)
	{
		DeathPose.Alpha = 0.f;
		return;
	}
	const FVector Feet = Capsule->GetComponentLocation() - FVector(0.f, 0.f, Capsule->GetScaledCapsuleHalfHeight());
	DeathPose.Translation = FVector(0.f, 0.f, Mesh->GetComponentTransform().InverseTransformPosition(Feet).Z + DeathPoseHeight);
	DeathPose.Alpha = 1.f;
}
