#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavLinkDefinition.h"
#include "NavRelevantInterface.h"
#include "NavLinkProxy.generated.h"

class UNavLinkCustomComponent;

/**
 * Links placed in a level: point links (plain links of the navigation data, each between two
 * points of the proxy's frame) and one smart link, a custom link component whose crossings are
 * heard, which is part of navigation only while it is relevant (bSmartLinkIsRelevant, off by
 * default). A proxy that enters or leaves play has the mesh round its links built again; after
 * changing PointLinks in play, update the proxy (UNavigationSystemV1::UpdateActorInNavOctree).
 */
UCLASS(Blueprintable)
class AIMODULE_API ANavLinkProxy : public AActor, public INavRelevantInterface
{
	GENERATED_BODY()

public:
	ANavLinkProxy();
	explicit ANavLinkProxy(const FObjectInitializer& ObjectInitializer);

	static const FName SmartLinkComponentName;

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// INavRelevantInterface: the point links, in world space.
	virtual void GetNavigationData(FNavigationRelevantData& Data) const override;

	UNavLinkCustomComponent* GetSmartLinkComp() const { return SmartLinkComp; }

	UPROPERTY(EditAnywhere, Category = "SimpleLink")
	TArray<FNavigationLink> PointLinks;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SmartLink")
	bool bSmartLinkIsRelevant = false;

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "SmartLink", meta = (AllowPrivateAccess = "true"))
	UNavLinkCustomComponent* SmartLinkComp = nullptr;

private:
	void SetUpProxy();
};
