#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "GenericTeamAgentInterface.generated.h"

class AActor;

// How an agent regards another: indices of the perception affiliation flags.
UENUM(BlueprintType)
namespace ETeamAttitude
{
	enum Type : int
	{
		Friendly,
		Neutral,
		Hostile,
	};
}

// A team number; 255 is no team.
USTRUCT(BlueprintType)
struct AIMODULE_API FGenericTeamId
{
	GENERATED_BODY()

	static constexpr uint8 NoTeam = 255;

	FGenericTeamId(uint8 InTeamId = NoTeam)
		: TeamId(InTeamId)
	{
	}

	uint8 GetId() const { return TeamId; }
	operator uint8() const { return TeamId; }
	bool operator==(const FGenericTeamId& Other) const { return TeamId == Other.TeamId; }
	bool operator!=(const FGenericTeamId& Other) const { return TeamId != Other.TeamId; }

	// The same team is friendly, another team hostile; without a team on either side, neutral.
	// Inline: sight asks it for every pair it walks.
	static ETeamAttitude::Type GetAttitude(FGenericTeamId TeamA, FGenericTeamId TeamB)
	{
		if (TeamA == FGenericTeamId(NoTeam) || TeamB == FGenericTeamId(NoTeam))
		{
			return ETeamAttitude::Neutral;
		}
		return TeamA == TeamB ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
	}
	// The team of an actor that is a team agent; for a pawn without one, its controller's, and
	// for a controller without one, its pawn's; else NoTeam.
	static FGenericTeamId GetTeamIdentifier(const AActor* TeamMember);

protected:
	UPROPERTY(Category = "TeamID", EditAnywhere, BlueprintReadWrite)
	uint8 TeamId;
};

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class AIMODULE_API UGenericTeamAgentInterface : public UInterface
{
	GENERATED_BODY()
};

// An agent that belongs to a team; perception's affiliation filters read its attitude.
class AIMODULE_API IGenericTeamAgentInterface
{
	GENERATED_BODY()

public:
	virtual void SetGenericTeamId(const FGenericTeamId& TeamID) {}
	virtual FGenericTeamId GetGenericTeamId() const { return FGenericTeamId(); }
	virtual ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const;
};
