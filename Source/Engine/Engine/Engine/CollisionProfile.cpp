/*
 * Turns the engine ini's channel and profile lines into lookup tables held by the class default
 * object. Get loads them on first use and again when the ini name changes; LoadProfileConfig reads
 * the raw lines and ResolveProfiles turns names into channels. Channel names must be filled in
 * before any profile is resolved, since profiles refer to channels by name. Lookups then go from a
 * name through ProfileIndexByName to a slot in Profiles.
 */
#include "Engine/CollisionProfile.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogCollisionProfile, Log, All);

FName UCollisionProfile::NoCollision_ProfileName(TEXT("NoCollision"));
FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));
FName UCollisionProfile::CustomCollisionProfileName(TEXT("Custom"));

namespace
{
	const TCHAR* const GEngineChannelNames[] = {
		TEXT("WorldStatic"), TEXT("WorldDynamic"), TEXT("Pawn"), TEXT("Visibility"),
		TEXT("Camera"), TEXT("PhysicsBody"), TEXT("Vehicle"), TEXT("Destructible"),
	};
}

UCollisionProfile::UCollisionProfile() = default;

UCollisionProfile::UCollisionProfile(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

UCollisionProfile* UCollisionProfile::Get()
{
	UCollisionProfile* Profile = GetMutableDefault<UCollisionProfile>();
	// The class default may have been made before the engine ini was set up. Asked for every
	// bullet spawned: the exact comparison answers the usual case without folding case.
	if (!Profile->bResolved || (!Profile->LoadedFromIni.Equals(GEngineIni) && Profile->LoadedFromIni != GEngineIni))
	{
		Profile->LoadProfileConfig();
	}
	return Profile;
}

void UCollisionProfile::LoadProfileConfig()
{
	// Both arrays are cleared first so that entries of an earlier load do not survive, even when
	// there is no ini to read.
	DefaultChannelResponses.Reset();
	Profiles.Reset();
	LoadedFromIni = GEngineIni;
	if (!GEngineIni.IsEmpty())
	{
		LoadConfig();
	}
	// Runs without an ini too: the engine's channel names still get set and bResolved stops Get
	// from loading again on each call.
	ResolveProfiles();
}

void UCollisionProfile::ResolveProfiles()
{
	bResolved = true;
	for (int32 Index = 0; Index < 32; ++Index)
	{
		ChannelNames[Index] = Index < 8 ? FName(GEngineChannelNames[Index]) : NAME_None;
	}
	FCollisionResponseContainer Defaults(ECR_Block);
	for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
	{
		const int32 Channel = (int32)Setup.Channel.GetValue();
		// The lower bound keeps the engine's own channels from being renamed, and the upper one
		// keeps the write inside ChannelNames.
		if (Channel < (int32)ECC_EngineTraceChannel1 || Channel >= 32 || Setup.Name.IsNone())
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Channel setup %s on channel %d skipped: a game channel needs a name and a free channel"), *Setup.Name.ToString(), Channel);
			continue;
		}
		ChannelNames[Channel] = Setup.Name;
		Defaults.SetResponse((ECollisionChannel)Channel, Setup.DefaultResponse.GetValue());
	}

	ProfileIndexByName.Reset();
	TArray<FCollisionResponseTemplate> Resolved;
	for (FCollisionResponseTemplate& Template : Profiles)
	{
		if (ProfileIndexByName.Contains(Template.Name))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Profile %s skipped: the name is used twice"), *Template.Name.ToString());
			continue;
		}
		// A name is taken only once its profile resolves, so a later profile may use the name of
		// one that was rejected here.
		if (ResolveProfile(Template, Defaults))
		{
			// Resolved.Num() is the slot the next Add fills, so the index stays right after
			// rejected profiles leave gaps in the source list.
			ProfileIndexByName.Add(Template.Name, Resolved.Num());
			Resolved.Add(Template);
		}
	}
	Profiles = MoveTemp(Resolved);
}

bool UCollisionProfile::ResolveProfile(FCollisionResponseTemplate& Template, const FCollisionResponseContainer& Defaults) const
{
	if (Template.Name.IsNone())
	{
		UE_LOG(LogCollisionProfile, Warning, TEXT("A profile without a name was skipped"));
		return false;
	}
	ECollisionChannel ObjectType = ECC_WorldStatic;
	if (!GetChannelByName(Template.ObjectTypeName, ObjectType))
	{
		UE_LOG(LogCollisionProfile, Warning, TEXT("Profile %s skipped: unknown object type %s"), *Template.Name.ToString(), *Template.ObjectTypeName.ToString());
		return false;
	}
	Template.ObjectType = ObjectType;
	// Starts from the channel defaults, then lets the profile's own entries override them: a game
	// channel that defaults to ignore stays ignored unless the profile names it. When an entry
	// repeats a channel, the last one counts.
	Template.ResponseToChannels = Defaults;
	for (const FResponseChannel& Custom : Template.CustomResponses)
	{
		ECollisionChannel Channel = ECC_WorldStatic;
		if (!GetChannelByName(Custom.Channel, Channel))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Profile %s skipped: unknown channel %s"), *Template.Name.ToString(), *Custom.Channel.ToString());
			return false;
		}
		Template.ResponseToChannels.SetResponse(Channel, Custom.Response.GetValue());
	}
	return true;
}

const FCollisionResponseTemplate* UCollisionProfile::FindProfile(FName ProfileName) const
{
	const int32* Index = ProfileIndexByName.Find(ProfileName);
	// Points into Profiles, so the result must not be kept across LoadProfileConfig, which
	// rebuilds that array.
	return Index != nullptr ? &Profiles[*Index] : nullptr;
}

bool UCollisionProfile::GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const
{
	if (const FCollisionResponseTemplate* Template = FindProfile(ProfileName))
	{
		OutTemplate = *Template;
		return true;
	}
	return false;
}

bool UCollisionProfile::GetChannelByName(FName ChannelName, ECollisionChannel& OutChannel) const
{
	// Unused slots of ChannelNames hold NAME_None, so without this check an empty name would match
	// the first free channel.
	if (ChannelName.IsNone())
	{
		return false;
	}
	for (int32 Index = 0; Index < 32; ++Index)
	{
		if (ChannelNames[Index] == ChannelName)
		{
			OutChannel = (ECollisionChannel)Index;
			return true;
		}
	}
	return false;
}

FName UCollisionProfile::ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const
{
	return ContainerIndex >= 0 && ContainerIndex < 32 ? ChannelNames[ContainerIndex] : NAME_None;
}
