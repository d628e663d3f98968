#pragma once

#include "CoreMinimal.h"
#include "AnimNodes/AnimNodeSpaceConversions.h"
#include "Animation/AnimNode_SubInput.h"
#include "BoneControllers/AnimNode_ModifyBone.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/Nodes/AnimNode_AnimActionSubInstances.h"
#include "Game/Animation/Nodes/AnimNode_HitReaction.h"
#include "Game/Animation/Nodes/AnimNode_VelocityTransfer.h"
#include "Game/Animation/Nodes/Corvain_AnimNode_SavePose.h"
#include "Game/Characters/CorvainCharacter.h"
#include "AnimGraphTestTypes.generated.h"

class UCurveFloat;
class USkeletalMesh;

// An anim instance whose graph is the reference pose through one hit-reaction node.
UCLASS(Transient)
class UHitReactionTestAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	// Sets the node up the way the tests' biped wants it (twist of spine_01 and spine_02 judged
	// from the pelvis) and initialises the graph again.
	void SetUpNode(UCurveFloat* Curve);
	void Reinitialize();

	FAnimNode_HitReaction HitReaction;

protected:
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

	FAnimNode_ConvertLocalToComponentSpace ToComponent;
	FAnimNode_ConvertComponentToLocalSpace ToLocal;
};

// A character of the game whose mesh is the tests' biped posed by the hit-reaction graph.
UCLASS()
class AHitReactionTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	AHitReactionTestCharacter();

	UHitReactionTestAnimInstance* Anim() const;
};

// Lifts the pelvis of the pose it reads by 7: shows where a pose went through.
struct FLiftPelvisTestNode : public FAnimNode_Base
{
	FPoseLink InPose;

	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
};

// A sub-instance action's anim instance: the pose it is given, pelvis lifted, and a curve.
UCLASS(Transient)
class USubInstanceTestAnimInstance : public UCharacterActionAnimInstance
{
	GENERATED_BODY()

protected:
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

	FAnimNode_SubInput Input;
	FLiftPelvisTestNode Lift;
};

// The reference pose saved in local space as "Local", through the sub-instance node, a velocity
// tilt of spine_02, and saved in component space as "Component".
UCLASS(Transient)
class UPoseNodesTestAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FAnimNode_AnimActionSubInstances SubInstances;

	FAnimNode_VelocityTransfer Velocity;

protected:
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

	FCorvain_AnimNode_SavePose SaveLocal;
	FCorvain_AnimNode_SavePose SaveComponent;
	FAnimNode_ConvertLocalToComponentSpace ToComponent;
	FAnimNode_ConvertComponentToLocalSpace ToLocal;
};

UCLASS()
class APoseNodesTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	APoseNodesTestCharacter();

	UPoseNodesTestAnimInstance* Anim() const;
};

// The reference pose through one modify-bone node on spine_01.
UCLASS(Transient)
class UModifyBoneTestAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	FAnimNode_ModifyBone Modify;

protected:
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

	FAnimNode_ConvertLocalToComponentSpace ToComponent;
	FAnimNode_ConvertComponentToLocalSpace ToLocal;
};

namespace AnimGraphTest
{
	// The 12-bone biped of the content (pelvis, spine_01, spine_02, head, thigh/calf/ankle and
	// ball of each leg, sockets "foot_l" and "foot_r" on the balls), built here.
	USkeletalMesh* MakeBiped(UObject* Outer);
	// Weight 1 over the first second, falling to 0 at 2 s.
	UCurveFloat* MakeFlinchCurve(UObject* Outer);
}
