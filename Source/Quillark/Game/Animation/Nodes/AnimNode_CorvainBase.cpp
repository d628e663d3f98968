#include "Game/Animation/Nodes/AnimNode_CorvainBase.h"

void FAnimNode_CorvainBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	Owner.Bind(Context);
}
