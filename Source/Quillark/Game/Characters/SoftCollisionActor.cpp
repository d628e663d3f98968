#include "Game/Characters/SoftCollisionActor.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "CoreGlobals.h"
#include "UObject/Class.h"

namespace SoftCollisionActorImpl
{
	using FCastToInterface = void* (*)(UObject* Object);

	// The classes asked lately and their cast to the interface (null: the reflected call runs).
	struct FKnownClass
	{
		const UClass* Class = nullptr;
		FCastToInterface Cast = nullptr;
	};
	constexpr int32 KnownClassCount = 8;
	FKnownClass GKnownClasses[KnownClassCount];
	int32 GNextKnownClass = 0;
	uint32 GKnownClassesVersion = 0;
	bool bKnownClassesValid = false;

	// The event's call reaches the interface's own native body on objects of this class.
	bool RunsNativeBody(const UClass& Class, const TCHAR* EventName)
	{
		const FName Name(EventName);
		const UFunction* Native = USoftCollisionActor::StaticClass()->FindFunctionByName(Name, EIncludeSuperFlag::ExcludeSuper);
		const UFunction* Found = Class.FindFunctionByName(Name);
		return Native != nullptr && Found == Native && !Found->HasAnyFunctionFlags(FUNC_Net) && Class.FindScriptOverride(Name) == nullptr;
	}

	// The cast the generated thunks make (the class's first native implementation of the
	// interface), where every event would run its native body.
	FCastToInterface FindNativeCast(const UClass& Class)
	{
		if (!Class.ImplementsInterface(USoftCollisionActor::StaticClass()) || !RunsNativeBody(Class, TEXT("GetCustomSoftCollisionPushOrigin"))
			|| !RunsNativeBody(Class, TEXT("GetSoftCollisionPrimitive")) || !RunsNativeBody(Class, TEXT("IsCollisionValid"))
			|| !RunsNativeBody(Class, TEXT("UseCustomSoftCollisionPushOrigin")))
		{
			return nullptr;
		}
		for (const UClass* Current = &Class; Current != nullptr; Current = Current->GetSuperClass())
		{
			for (const FImplementedInterface& Interface : Current->Interfaces)
			{
				if (Interface.Class != nullptr && Interface.Class->IsChildOf(USoftCollisionActor::StaticClass()) && Interface.CastToInterface != nullptr)
				{
					return Interface.CastToInterface;
				}
			}
		}
		return nullptr;
	}

	FCastToInterface GetNativeCast(const UClass& Class)
	{
		const uint32 Version = UClass::GetDispatchVersion();
		if (!bKnownClassesValid || GKnownClassesVersion != Version)
		{
			// A function added, an override set or cleared, a class gone: every answer is asked again.
			for (FKnownClass& Known : GKnownClasses)
			{
				Known = FKnownClass();
			}
			GKnownClassesVersion = Version;
			bKnownClassesValid = true;
		}
		for (const FKnownClass& Known : GKnownClasses)
		{
			if (Known.Class == &Class)
			{
				return Known.Cast;
			}
		}
		FKnownClass& Slot = GKnownClasses[GNextKnownClass];
		GNextKnownClass = (GNextKnownClass + 1) % KnownClassCount;
		Slot.Class = &Class;
		Slot.Cast = FindNativeCast(Class);
		return Slot.Cast;
	}
}

const ISoftCollisionActor* ISoftCollisionActor::GetNativeEvents(const UObject* Object)
{
	if (Object == nullptr || Object->GetClass() == nullptr || !IsInGameThread())
	{
		return nullptr;
	}
	const SoftCollisionActorImpl::FCastToInterface Cast = SoftCollisionActorImpl::GetNativeCast(*Object->GetClass());
	return Cast != nullptr ? static_cast<const ISoftCollisionActor*>(Cast(const_cast<UObject*>(Object))) : nullptr;
}

FVector ISoftCollisionActor::GetCustomSoftCollisionPushOrigin_Implementation(AActor* OtherActor) const
{
	// The interface's events run on the object that implements it; asking for the shape changes nothing.
	UObject* Self = const_cast<UObject*>(dynamic_cast<const UObject*>(this));
	UPrimitiveComponent* Primitive = Self != nullptr ? ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Self) : nullptr;
	return IsValid(Primitive) ? Primitive->GetComponentLocation() : FVector::ZeroVector;
}
