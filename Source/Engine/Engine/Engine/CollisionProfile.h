#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineTypes.h"
#include "CollisionProfile.generated.h"

// One channel of a profile whose response differs from the channel's default.
USTRUCT()
struct ENGINE_API FResponseChannel
{
	GENERATED_BODY()

	UPROPERTY()
	FName Channel;

	UPROPERTY()
	TEnumAsByte<ECollisionResponse> Response = ECR_Block;
};

// A named set of collision settings: "+Profiles=(Name=..., CollisionEnabled=..., ObjectTypeName=...,
// CustomResponses=((Channel=..., Response=...)), HelpMessage=...)". ObjectType and
// ResponseToChannels are resolved from the names when the profiles load.
USTRUCT()
struct ENGINE_API FCollisionResponseTemplate
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	UPROPERTY()
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;

	UPROPERTY()
	FName ObjectTypeName;

	UPROPERTY()
	TArray<FResponseChannel> CustomResponses;

	UPROPERTY()
	FString HelpMessage;

	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer ResponseToChannels;
};

// A game channel: "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel4, DefaultResponse=...,
// bTraceType=True, bStaticObject=False, Name="...")". Its default is every profile's response to
// it unless the profile names it.
USTRUCT()
struct ENGINE_API FCustomChannelSetup
{
	GENERATED_BODY()

	UPROPERTY()
	TEnumAsByte<ECollisionChannel> Channel = ECC_MAX;

	UPROPERTY()
	TEnumAsByte<ECollisionResponse> DefaultResponse = ECR_Block;

	UPROPERTY()
	bool bTraceType = false;

	UPROPERTY()
	bool bStaticObject = false;

	UPROPERTY()
	FName Name;
};

/**
 * The project's collision profiles and game channels, from [/Script/Engine.CollisionProfile] of
 * the engine ini. Channel names are the engine's for channels 0-7 ("WorldStatic", "Pawn", ...)
 * and the configured names for game channels. A profile line that does not parse, has no name,
 * repeats a name or names an unknown channel is skipped with a warning. Lookups of a missing
 * profile fail (callers decide what that means).
 */
UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UCollisionProfile : public UObject
{
	GENERATED_BODY()

public:
	UCollisionProfile();
	explicit UCollisionProfile(const FObjectInitializer& ObjectInitializer);

	static UCollisionProfile* Get();

	static FName NoCollision_ProfileName;
	static FName BlockAll_ProfileName;
	static FName Pawn_ProfileName;
	static FName CustomCollisionProfileName;

	// False without a profile of that name.
	bool GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const;
	const FCollisionResponseTemplate* FindProfile(FName ProfileName) const;
	// A channel by its name; false when no channel has it.
	bool GetChannelByName(FName ChannelName, ECollisionChannel& OutChannel) const;
	FName ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const;
	// Reads the config again (after it changed) and resolves the profiles.
	void LoadProfileConfig();

	UPROPERTY(GlobalConfig)
	TArray<FCustomChannelSetup> DefaultChannelResponses;

	UPROPERTY(GlobalConfig)
	TArray<FCollisionResponseTemplate> Profiles;

private:
	void ResolveProfiles();
	bool ResolveProfile(FCollisionResponseTemplate& Template, const FCollisionResponseContainer& Defaults) const;

	TMap<FName, int32> ProfileIndexByName;
	FName ChannelNames[32];
	FString LoadedFromIni;
	bool bResolved = false;
};
