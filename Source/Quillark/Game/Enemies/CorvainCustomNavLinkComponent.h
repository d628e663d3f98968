#pragma once

#include "CoreMinimal.h"
#include "NavLinkCustomComponent.h"
#include "CorvainCustomNavLinkComponent.generated.h"

class ACorvainNavLinkProxy;

// A smart link that enemies cross (a jump, a climb); the enemy path following tells the proxy that
// placed it when an enemy starts and stops crossing.
UCLASS(ClassGroup = Navigation, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainCustomNavLinkComponent : public UNavLinkCustomComponent
{
	GENERATED_BODY()

public:
	UCorvainCustomNavLinkComponent();
	explicit UCorvainCustomNavLinkComponent(const FObjectInitializer& ObjectInitializer);

	void RegisterOwner(ACorvainNavLinkProxy* Proxy) { Owner = Proxy; }
	ACorvainNavLinkProxy* GetOwnerProxy() const { return Owner; }

protected:
	// The proxy that registered the link.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "SmartLink")
	ACorvainNavLinkProxy* Owner = nullptr;
};
