#pragma once

#include "CoreMinimal.h"
#include "AnimNodes/AnimNodeSpaceConversions.h"
#include "BoneControllers/AnimNode_ModifyBone.h"
#include "Game/Animation/Nodes/AnimNode_AnimActionSubInstances.h"
#include "Game/Animation/Nodes/AnimNode_HitReaction.h"
#include "Game/Animation/Nodes/AnimNode_VelocityTransfer.h"
#include "Game/Animation/Nodes/Corvain_AnimNode_SavePose.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "ScriptedPlayerAnimInstance.generated.h"

/*
 * The player's animation for content without an animation graph of its own: its update does
 * what the player's animation would, moving the feet's IK data each frame, and its graph is
 * built in code. From the reference pose: the playing sub-instance action, the body leaning by
 * the player's acceleration (Lean), flinching where hit (HitReaction), the pelvis lowered onto
 * the floor (Pelvis: floor correction, floating capsule, pelvis offset) and the feet set on the
 * ground under them (LeftFoot, RightFoot: each foot's height and roll and pitch), then, while the
 * player is dead, the body lying on the floor (DeathPose: its bone turned by the node's rotation
 * and set DeathPoseHeight above the capsule's feet), saved as SavePose. The dead body lies down at once: a
 * death is captured for its ghost as soon as it is handled, and the capture must find it lying.
 * A mesh without a node's bones keeps its pose for that node.
 */
UCLASS(Blueprintable, Transient)
class QUILLARK_API UScriptedPlayerAnimInstance : public UPlayerAnimInstance
{
	GENERATED_BODY()

public:
	virtual void NativeUpdateAnimation(float DeltaSeconds) override;

	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_AnimActionSubInstances SubInstances;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_VelocityTransfer Lean;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_HitReaction HitReaction;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_ModifyBone Pelvis;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_ModifyBone LeftFoot;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_ModifyBone RightFoot;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FAnimNode_ModifyBone DeathPose;
	UPROPERTY(EditAnywhere, Category = "Graph")
	FCorvain_AnimNode_SavePose SavePose;

	// How far above the capsule's feet the dead body's posed bone lies.
	UPROPERTY(EditAnywhere, Category = "Death")
	float DeathPoseHeight = 12.f;

protected:
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

private:
	// The graph's inputs, on the game thread before its update.
	void FeedGraph(const APlayerCharacter& Player);
	// The death pose on while Player is dead, off while it lives.
	void FeedDeathPose(const APlayerCharacter& Player);

	FAnimNode_ConvertLocalToComponentSpace ToComponent;
	FAnimNode_ConvertComponentToLocalSpace ToLocal;
};
