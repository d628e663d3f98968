#pragma once

#include "CoreMinimal.h"
#include "Damage/DamageTestTypes.h"
#include "Net/NetPairTest.h"

class APlayerCharacter;
class UHealthComponent;

// A listen server and one co-op client with the game's controllers, relays and player
// characters, both characters present on both machines, an enemy the client predicts and a
// heavy rifle of the client's whose bullets the client's hits name.
class FDamageCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override;
	virtual void SetUp() override;

	APlayerCharacter* HostPawn() const;
	APlayerCharacter* ClientPawnOnServer() const;
	template <class T>
	T* OnClient(const AActor* ServerActor) const { return ClientCopy<T>(ServerActor); }
	// A hit of one bullet of a fresh shot of the client's rifle, as the client's own code makes it.
	FCorvainDamageEvent MakeClientHit(float Damage) const;

	ADamageTestEnemy* Enemy = nullptr;
	ADamageTestHeavyRifle* ClientGun = nullptr;
	ADamageTestEnemy* ClientEnemy = nullptr;
};
