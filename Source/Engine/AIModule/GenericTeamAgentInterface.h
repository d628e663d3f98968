#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "GenericTeamAgentInterface.generated.h"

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

protected:
	UPROPERTY(Category = "TeamID", EditAnywhere, BlueprintReadWrite)
	uint8 TeamId;
};

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class UGenericTeamAgentInterface : public UInterface
{
	GENERATED_BODY()
};

// An agent that belongs to a team. Perception and attitude queries come with the AI module's
// perception system; until then an agent only keeps and answers its id.
class AIMODULE_API IGenericTeamAgentInterface
{
	GENERATED_BODY()

public:
	virtual void SetGenericTeamId(const FGenericTeamId& TeamID) {}
	virtual FGenericTeamId GetGenericTeamId() const { return FGenericTeamId(); }
};
