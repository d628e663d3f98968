/*
 * Implements collision response tables, walkable slope overrides, component references and the
 * mapping from trace queries to collision channels. A response container keeps one byte per
 * channel, which lets it be filled and compared as raw memory, and its setters return whether
 * anything really changed. The lookups report failure through their result: a component reference
 * that finds nothing gives null, and an unknown trace query gives the visibility channel.
 */
#include "Engine/EngineTypes.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/ObjectProperty.h"
#include <cstring>

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// Location and rotation snap while scale keeps its world value, so this preset needs the
// constructor that takes three separate rules.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

FCollisionResponseContainer::FCollisionResponseContainer()
	: FCollisionResponseContainer(ECR_Block)
{
}

FCollisionResponseContainer::FCollisionResponseContainer(ECollisionResponse DefaultResponse)
{
	// Every query makes one: a fill, not the change-reporting loop of SetAllChannels.
	std::memset(EnumArray, (uint8)DefaultResponse, sizeof(EnumArray));
}

bool FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	// False covers both a channel outside 0 to 31 and a response that was already set, so it means
	// "nothing changed" rather than "bad channel".
	if ((int32)Channel < 0 || (int32)Channel >= 32 || EnumArray[Channel] == NewResponse)
	{
		return false;
	}
	EnumArray[Channel] = (uint8)NewResponse;
	return true;
}

bool FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		// The comparison has to come before the write, and the loop runs to the end because every
		// channel must be written even after a change was found.
		bChanged |= Response != NewResponse;
		Response = (uint8)NewResponse;
	}
	return bChanged;
}

bool FCollisionResponseContainer::ReplaceChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		// Replacing a response with itself is not reported as a change.
		if (Response == OldResponse && OldResponse != NewResponse)
		{
			Response = (uint8)NewResponse;
			bChanged = true;
		}
	}
	return bChanged;
}

FCollisionResponseContainer FCollisionResponseContainer::CreateMinContainer(const FCollisionResponseContainer& A, const FCollisionResponseContainer& B)
{
	FCollisionResponseContainer Result;
	for (int32 Index = 0; Index < 32; ++Index)
	{
		// The weaker response wins on each channel, relying on the enum's order of Ignore,
		// Overlap, Block: Block with Overlap gives Overlap, and Ignore with either gives Ignore.
		Result.EnumArray[Index] = FMath::Min(A.EnumArray[Index], B.EnumArray[Index]);
	}
	return Result;
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
	static const FCollisionResponseContainer Default(ECR_Block);
	return Default;
}

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
	// Every body refresh compares its responses: one compare of the bytes, not a loop over them.
	return std::memcmp(EnumArray, Other.EnumArray, sizeof(EnumArray)) == 0;
}

FWalkableSlopeOverride::FWalkableSlopeOverride(EWalkableSlopeBehavior NewSlopeBehavior, float NewSlopeAngle)
	: WalkableSlopeBehavior(NewSlopeBehavior)
{
	SetWalkableSlopeAngle(NewSlopeAngle);
}

float FWalkableSlopeOverride::ModifyWalkableFloorZ(float InWalkableFloorZ) const
{
	// A floor's Z is the upward part of its unit normal, the cosine of its slope, so a smaller
	// limit admits steeper floors. An angle of 60 degrees gives 0.5.
	const float AngleFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableSlopeAngle));
	switch (WalkableSlopeBehavior)
	{
	// With an incoming limit of 0.71, Increase at 60 degrees lowers it to 0.5, while Decrease at
	// 30 degrees raises it to about 0.87. Min and Max keep an override from working against its
	// own direction.
	case WalkableSlope_Increase: return FMath::Min(InWalkableFloorZ, AngleFloorZ);
	case WalkableSlope_Decrease: return FMath::Max(InWalkableFloorZ, AngleFloorZ);
	// No unit normal has a Z this large, so every floor fails the test.
	case WalkableSlope_Unwalkable: return UE_BIG_NUMBER;
	default: return InWalkableFloorZ;
	}
}

namespace
{
	UActorComponent* FindComponentNamed(const AActor& Actor, FName Name)
	{
		for (UActorComponent* Component : Actor.GetComponents())
		{
			if (Component != nullptr && Component->GetFName() == Name)
			{
				return Component;
			}
		}
		return nullptr;
	}
}

UActorComponent* FComponentReference::GetComponent(AActor* OwningActor) const
{
	// OtherActor takes precedence, and if it is set but no longer valid the result is null, with
	// no fallback to OwningActor.
	AActor* SearchActor = OtherActor != nullptr ? OtherActor : OwningActor;
	if (!IsValid(SearchActor))
	{
		return nullptr;
	}
	if (!ComponentProperty.IsNone())
	{
		// A property of that name that holds a component wins over a component of that name.
		if (const FObjectPropertyBase* Property = CastField<FObjectPropertyBase>(SearchActor->GetClass()->FindPropertyByName(ComponentProperty)))
		{
			// The search ends at the property even when it is empty or holds something other than
			// a component: the result is then null.
			return Cast<UActorComponent>(Property->GetObjectPropertyValue_InContainer(SearchActor));
		}
		return FindComponentNamed(*SearchActor, ComponentProperty);
	}
	if (!PathToComponent.IsEmpty())
	{
		// Components here sit directly under their actor: the path is the component's name.
		return FindComponentNamed(*SearchActor, FName(*PathToComponent));
	}
	// With neither a property name nor a path, the reference means the actor's root component.
	return SearchActor->GetRootComponent();
}

ECollisionChannel ConvertToCollisionChannel(ETraceTypeQuery TraceType)
{
	switch (TraceType)
	{
	case TraceTypeQuery1:
		return ECC_Visibility;
	case TraceTypeQuery2:
		return ECC_Camera;
	default:
		break;
	}
	// The first two queries are the built-in channels, so game channels count from the third:
	// TraceTypeQuery5 gives offset 2 and so ECC_GameTraceChannel3.
	const int32 GameChannel = int32(TraceType) - int32(TraceTypeQuery3);
	if (GameChannel < 0 || GameChannel > int32(ECC_GameTraceChannel18) - int32(ECC_GameTraceChannel1) || TraceType >= TraceTypeQuery_MAX)
	{
		return ECC_Visibility;
	}
	return ECollisionChannel(int32(ECC_GameTraceChannel1) + GameChannel);
}
