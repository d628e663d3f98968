#pragma once

#include "CoreMinimal.h"
#include "AnimNodes/AnimNodeSpaceConversions.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/Nodes/AnimNode_HitReaction.h"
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

namespace AnimGraphTest
{
	// The 12-bone biped of the content (pelvis, spine_01, spine_02, head, thigh/calf/ankle and
	// ball of each leg, sockets "foot_l" and "foot_r" on the balls), built here.
	USkeletalMesh* MakeBiped(UObject* Outer);
	// Weight 1 over the first second, falling to 0 at 2 s.
	UCurveFloat* MakeFlinchCurve(UObject* Outer);
}
