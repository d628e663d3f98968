/*
 * Copies one blackboard entry to another, choosing the copy by the key types of both.
 * CopyBlackboardValue finds the blackboard through the node's outer and checks the selectors
 * against it, then hands over to CopySame for equal types or CopyConverted for different ones.
 * Those helpers rely on its checks: they read and write through typed templates and take the types
 * they are given as the real ones.
 */
#include "Game/AI/BehaviorTree/CorvainBTFunctionLibrary.h"

#include "BehaviorTree/BTNode.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BrainComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// The value as it is, when both keys are of type T.
	template <class T>
	bool CopySameType(UBlackboardComponent& Blackboard, const UClass* Type, FBlackboard::FKey Src, FBlackboard::FKey Dst)
	{
		// The type test comes first, so a mismatch neither reads nor writes and the caller can go
		// on to the next type.
		return Type == T::StaticClass() && Blackboard.SetValue<T>(Dst, Blackboard.GetValue<T>(Src));
	}

	bool CopySame(UBlackboardComponent& Blackboard, const UClass* Type, FBlackboard::FKey Src, FBlackboard::FKey Dst)
	{
		// At most one link of this chain matches the type, so at most one write happens. A key
		// type that is not listed falls through to false.
		return CopySameType<UBlackboardKeyType_Bool>(Blackboard, Type, Src, Dst) || CopySameType<UBlackboardKeyType_Int>(Blackboard, Type, Src, Dst)
			|| CopySameType<UBlackboardKeyType_Float>(Blackboard, Type, Src, Dst) || CopySameType<UBlackboardKeyType_Vector>(Blackboard, Type, Src, Dst)
			|| CopySameType<UBlackboardKeyType_Rotator>(Blackboard, Type, Src, Dst) || CopySameType<UBlackboardKeyType_Object>(Blackboard, Type, Src, Dst)
			|| CopySameType<UBlackboardKeyType_Class>(Blackboard, Type, Src, Dst) || CopySameType<UBlackboardKeyType_Enum>(Blackboard, Type, Src, Dst)
			|| CopySameType<UBlackboardKeyType_String>(Blackboard, Type, Src, Dst) || CopySameType<UBlackboardKeyType_Name>(Blackboard, Type, Src, Dst);
	}

	bool CopyConverted(UBlackboardComponent& Blackboard, const UClass* SrcType, const UClass* DstType, FBlackboard::FKey Src, FBlackboard::FKey Dst)
	{
		using UBool = UBlackboardKeyType_Bool;
		using UInt = UBlackboardKeyType_Int;
		using UFloat = UBlackboardKeyType_Float;
		// In the returns of these branches && binds tighter than ?:, so the second target type is
		// tested only when the first does not match, and a target that is neither gives false
		// without a write.
		if (SrcType == UBool::StaticClass())
		{
			const bool bValue = Blackboard.GetValue<UBool>(Src);
			return DstType == UInt::StaticClass() ? Blackboard.SetValue<UInt>(Dst, bValue ? 1 : 0)
				: DstType == UFloat::StaticClass() && Blackboard.SetValue<UFloat>(Dst, bValue ? 1.f : 0.f);
		}
		if (SrcType == UFloat::StaticClass())
		{
			// Truncated before the target is chosen, so a Bool target follows the whole part: 0.9
			// becomes 0 and then false, while -1.7 becomes -1 and then true.
			const int32 Truncated = (int32)Blackboard.GetValue<UFloat>(Src);
			return DstType == UInt::StaticClass() ? Blackboard.SetValue<UInt>(Dst, Truncated) : DstType == UBool::StaticClass() && Blackboard.SetValue<UBool>(Dst, Truncated != 0);
		}
		if (SrcType == UInt::StaticClass())
		{
			const int32 Value = Blackboard.GetValue<UInt>(Src);
			// A float holds whole numbers exactly only up to 16777216; larger values may be
			// rounded.
			return DstType == UFloat::StaticClass() ? Blackboard.SetValue<UFloat>(Dst, (float)Value) : DstType == UBool::StaticClass() && Blackboard.SetValue<UBool>(Dst, Value != 0);
		}
		if (SrcType == UBlackboardKeyType_Object::StaticClass() && DstType == UBlackboardKeyType_Vector::StaticClass())
		{
			const AActor* Actor = Cast<AActor>(Blackboard.GetValue<UBlackboardKeyType_Object>(Src));
			// Covers an empty key, an object that is not an actor and an actor being destroyed;
			// the target keeps its old value.
			if (!IsValid(Actor))
			{
				return false;
			}
			const USceneComponent* Root = Actor->GetRootComponent();
			// An actor without a root component has no location of its own, so the zero vector is
			// written and the copy still counts as done.
			return Blackboard.SetValue<UBlackboardKeyType_Vector>(Dst, Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
		}
		return false;
	}
}

bool UCorvainBTFunctionLibrary::CopyBlackboardValue(UBTNode* NodeOwner, const FBlackboardKeySelector& SrcKey, const FBlackboardKeySelector& DstKey)
{
	// A running node is its tree component's own instance: the component is its outer.
	const UBrainComponent* Brain = IsValid(NodeOwner) ? Cast<UBrainComponent>(NodeOwner->GetOuter()) : nullptr;
	UBlackboardComponent* Blackboard = Brain != nullptr ? Brain->GetBlackboardComponent() : nullptr;
	const UClass* SrcType = SrcKey.GetSelectedKeyType().Get();
	const UClass* DstType = DstKey.GetSelectedKeyType().Get();
	// The key ids are checked before GetKeyType is asked about them below, and null types are
	// refused here so that two unresolved selectors cannot pass as equal types.
	if (Blackboard == nullptr || !Blackboard->HasValidAsset() || SrcType == nullptr || DstType == nullptr || !Blackboard->IsValidKey(SrcKey.GetSelectedKeyID())
		|| !Blackboard->IsValidKey(DstKey.GetSelectedKeyID()))
	{
		return false;
	}
	// The selectors' types are what the tree was resolved against; the blackboard's own decide.
	if (Blackboard->GetKeyType(SrcKey.GetSelectedKeyID()).Get() != SrcType || Blackboard->GetKeyType(DstKey.GetSelectedKeyID()).Get() != DstType)
	{
		// Reached when a selector was resolved against a blackboard whose key at that id has
		// another type; the typed access would not fit the stored value.
		return false;
	}
	const FBlackboard::FKey Src = SrcKey.GetSelectedKeyID();
	const FBlackboard::FKey Dst = DstKey.GetSelectedKeyID();
	return SrcType == DstType ? CopySame(*Blackboard, SrcType, Src, Dst) : CopyConverted(*Blackboard, SrcType, DstType, Src, Dst);
}
