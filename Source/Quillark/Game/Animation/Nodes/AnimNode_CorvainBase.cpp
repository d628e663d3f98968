/*
 * Fills the cached mesh, owner and character when a pose node initialises, through the helper it
 * shares with the skeletal controls.
 */
#include "Game/Animation/Nodes/AnimNode_CorvainBase.h"

#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"

void FAnimNode_CorvainBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	CorvainAnimNode::CacheOwner(Context, bInGameWorld, CachedOwner, CachedCharacter, CachedMeshComponent);
}
