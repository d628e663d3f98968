#pragma once

#include "CoreMinimal.h"

class UWorld;

/**
 * Maps on disk: "<content>/Maps/<MapName>.ini". [WorldSettings] may name the map's game mode
 * (DefaultGameMode=/Script/Module.Class); each section "[Actor <Name>]" places one actor: Class=
 * (a class path), optional Location=(X=,Y=,Z=), Rotation=(Pitch=,Yaw=,Roll=) and Scale=(X=,Y=,Z=)
 * (brushes such as blocking and bounds volumes take their size from it). Placed actors carry
 * RF_WasLoaded, as actors loaded with their level do. A map without a file is empty.
 */
class ENGINE_API FMapFileLoader
{
public:
	static FString GetMapFilename(const FString& MapName);

	// Whether the map's file can be loaded: false with the reason ("no such file", "it is a
	// directory", "the file is empty", or why it cannot be read) when it cannot.
	static bool CheckMapFile(const FString& MapName, FString& OutReason);

	// Before the world's game mode exists: applies the world settings and places the actors.
	// False when the map has no file or the file names a class that does not exist.
	static bool LoadIntoWorld(UWorld* World, const FString& MapName);
};
