#pragma once

#include "CoreMinimal.h"
#include "NavLinkCustomComponent.h"
#include "CorvainCustomNavLinkComponent.generated.h"

class ACorvainNavLinkProxy;

/**
 * A smart link that enemies cross (a jump, a climb); the enemy path following tells the proxy that
 * placed it when an enemy starts and stops crossing. Its ends join the mesh they lie on, within
 * 300 units across, never projected up or down.
 */
UCLASS(ClassGroup = Navigation, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainCustomNavLinkComponent : public UNavLinkCustomComponent
{
	GENERATED_BODY()

public:
	UCorvainCustomNavLinkComponent();
	explicit UCorvainCustomNavLinkComponent(const FObjectInitializer& ObjectInitializer);

	virtual void GetNavigationData(FNavigationRelevantData& Data) const override;

	UFUNCTION()
	void RegisterOwner(ACorvainNavLinkProxy* InOwner) { Owner = InOwner; }
	// The proxy (named apart from the component's owning actor).
	ACorvainNavLinkProxy* GetOwnerProxy() const { return Owner; }

protected:
	// The proxy that registered the link.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "SmartLink")
	ACorvainNavLinkProxy* Owner = nullptr;
};
