#pragma once

#include "CoreMinimal.h"

class AActor;
class USceneComponent;

// The in-house component helpers.
struct ZRNGAME_API FComponentUtil
{
	// The actors attached below Actor (this engine layer makes child actors by attachment):
	// the direct ones, or with bRecursive every level below. Out is emptied first.
	static void GetChildActors(const AActor* Actor, TArray<AActor*>& Out, bool bRecursive);
	// Component itself when it has the socket, else the nearest component attached below it
	// (level by level, in attachment order) that has it; null when none does.
	static USceneComponent* TryFindSceneComponentWithSocket(USceneComponent* Component, FName SocketName);
};
