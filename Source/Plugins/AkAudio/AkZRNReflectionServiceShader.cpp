/*
 * Hands callers a snapshot of the stored reflection parameters, by value.
 */
#include "AkZRNReflectionServiceShader.h"

ZRNAudio::FReflectionGlobalData ZRNAudio::AkZRNReflectionServiceShader::GetGlobalData()
{
	return GlobalData;
}
