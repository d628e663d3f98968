#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "CorvainCharacter.generated.h"

class UHealthComponent;

// Base of every character of the game: players and enemies, each with its health.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACorvainCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	ACorvainCharacter();
	explicit ACorvainCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;

	UHealthComponent* GetHealthComponent() const { return HealthComponent; }

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UHealthComponent* HealthComponent = nullptr;

private:
	void CreateCorvainCharacterComponents();
};
