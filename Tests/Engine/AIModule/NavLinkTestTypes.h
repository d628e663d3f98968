#pragma once

#include "CoreMinimal.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/NavLinkProxy.h"
#include "NavLinkTestTypes.generated.h"

// A smart link that notes the crossings path following tells it of.
UCLASS()
class UAITestNavLink : public UNavLinkCustomComponent
{
	GENERATED_BODY()

public:
	UAITestNavLink();
	explicit UAITestNavLink(const FObjectInitializer& ObjectInitializer);

	virtual bool OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint) override;
	virtual void OnLinkMoveFinished(UObject* PathComp) override;

	// What OnLinkMoveStarted answers: the link moves the agent across itself.
	bool bMovesAgent = true;
	int32 Started = 0;
	int32 Finished = 0;
	FVector LastDestPoint = FVector::ZeroVector;
	UObject* LastPathComp = nullptr;
};

// A proxy whose smart link is the noting one, as a game's proxy replaces it.
UCLASS()
class AAITestNavLinkProxy : public ANavLinkProxy
{
	GENERATED_BODY()

public:
	AAITestNavLinkProxy();
	explicit AAITestNavLinkProxy(const FObjectInitializer& ObjectInitializer);
};
