/*
 * Keeps a body's collision settings and its profile name in step. SetCollisionProfileName copies a
 * whole profile in, while the setters for single responses write their value and then rename the
 * profile through MarkCustom. The simulation switch and the slope override leave the profile name
 * alone.
 */
#include "PhysicsEngine/BodyInstance.h"

#include "Engine/CollisionProfile.h"

DEFINE_LOG_CATEGORY_STATIC(LogBodyInstance, Log, All);

// The defaults are those of "BlockAll", so a new body blocks without looking up any profile.
FBodyInstance::FBodyInstance()
	: bSimulatePhysics(false)
	, bEnableGravity(true)
	, bNotifyRigidBodyCollision(false)
	, bOverrideWalkableSlopeOnInstance(false)
	, bResting(false)
	, CollisionProfileName(TEXT("BlockAll"))
	, ResponseToChannels(ECR_Block)
{
}

void FBodyInstance::SetInstanceSimulatePhysics(bool bSimulate, bool bMaintainPhysicsBlending)
{
	bSimulatePhysics = bSimulate;
	if (!bMaintainPhysicsBlending)
	{
		// With blending maintained, a weight of 0.4 stays 0.4 when simulation is switched on;
		// otherwise it jumps to 1.
		PhysicsBlendWeight = bSimulate ? 1.f : 0.f;
	}
}

bool FBodyInstance::SetCollisionProfileName(FName InCollisionProfileName)
{
	const FCollisionResponseTemplate* Template = UCollisionProfile::Get()->FindProfile(InCollisionProfileName);
	// The configuration is asked first, so a configured profile of this name wins over the
	// built-in fallback.
	if (Template == nullptr && InCollisionProfileName == UCollisionProfile::NoCollision_ProfileName)
	{
		// Known without the configuration: it collides with nothing.
		CollisionProfileName = InCollisionProfileName;
		CollisionEnabled = ECollisionEnabled::NoCollision;
		ResponseToChannels.SetAllChannels(ECR_Ignore);
		return true;
	}
	if (Template == nullptr)
	{
		// Once per name: every instance of a class would repeat it.
		static TSet<FName> Reported;
		if (!Reported.Contains(InCollisionProfileName))
		{
			Reported.Add(InCollisionProfileName);
			UE_LOG(LogBodyInstance, Warning, TEXT("No collision profile %s; the collision settings stay as they were"), *InCollisionProfileName.ToString());
		}
		return false;
	}
	// The settings are copied, so a later change to the template does not reach this body until
	// the profile is set again.
	CollisionProfileName = Template->Name;
	CollisionEnabled = Template->CollisionEnabled;
	ObjectType = Template->ObjectType;
	ResponseToChannels = Template->ResponseToChannels;
	return true;
}

void FBodyInstance::MarkCustom()
{
	CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
}

void FBodyInstance::SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	ResponseToChannels.SetResponse(Channel, NewResponse);
	MarkCustom();
}

void FBodyInstance::SetResponseToAllChannels(ECollisionResponse NewResponse)
{
	ResponseToChannels.SetAllChannels(NewResponse);
	MarkCustom();
}

void FBodyInstance::ReplaceResponseToChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse)
{
	ResponseToChannels.ReplaceChannels(OldResponse, NewResponse);
	// The profile becomes custom even when no channel had OldResponse and nothing changed.
	MarkCustom();
}

void FBodyInstance::SetResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
	ResponseToChannels = NewResponses;
	MarkCustom();
}

const FWalkableSlopeOverride& FBodyInstance::GetWalkableSlopeOverride() const
{
	// The method returns a reference, so the default needs static storage to outlive the call. A
	// stored override stays hidden while the flag is off.
	static const FWalkableSlopeOverride Default;
	return bOverrideWalkableSlopeOnInstance ? WalkableSlopeOverride : Default;
}

void FBodyInstance::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
	bOverrideWalkableSlopeOnInstance = true;
	WalkableSlopeOverride = NewOverride;
}
