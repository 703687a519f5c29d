#include "product/Openwork.h"

#include <string>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/DynamicParameters.h"
#include "product/RulesNumbers.h"

namespace Configurator {

namespace {

using Numbers = RulesNumbers;

void LogValue(const char* label, double value) { Engine::Log::Info(std::string(label) + Numbers::Text(value)); }

}  // namespace

OpenworkParameters Openwork::GetPlacementData(float largeurBarreaux, float ecartBarreauxIdeal, float visuelSouhaite,
                                              float largeurVisuelTotal) {
    const float b = largeurBarreaux;
    const float e = ecartBarreauxIdeal;
    const float v = visuelSouhaite;
    const float t = largeurVisuelTotal;
    Engine::Log::Info("GetPlacementData (" + Numbers::Text(b) + " , " + Numbers::Text(e) + " , " + Numbers::Text(v) + " , " +
                      Numbers::Text(t));

    // Sums of the arguments in single precision.
    const float barAndVisual = b + v;
    const float gapAndBar = e + b;
    const float twoBarsAndTotal = 2.0f * b + t;

    const double n = Numbers::Round(static_cast<double>(barAndVisual) / static_cast<double>(gapAndBar));
    const double ecartAffinage = (static_cast<double>(v) - (n - 1.0) * static_cast<double>(b)) / n;
    LogValue("ecartAffinage: ", ecartAffinage);
    LogValue("ecartAffinage aroundi 2: ", Numbers::Round2(ecartAffinage));

    const double m = Numbers::Round(static_cast<double>(twoBarsAndTotal) / (ecartAffinage + static_cast<double>(b)));
    const double ecartReel = (static_cast<double>(t) - (m - 2.0) * static_cast<double>(b)) / m;
    LogValue("ecartReel: ", ecartReel);
    LogValue("ecartReel aroundi 2: ", Numbers::Round2(ecartReel));

    OpenworkParameters result;
    result.ecartReel = static_cast<float>(ecartReel);

    const int k = Numbers::Count(Numbers::Round(static_cast<double>(barAndVisual) / (ecartReel + static_cast<double>(b))));
    Engine::Log::Info("nbEcartsPassage: " + Numbers::Text(k));
    result.nbElements = k - 1;
    return result;
}

float Openwork::GetPassageService(const Configuration::DynamicParameters& productParameters, bool VentailServiceGauche,
                                  float largeurBarreaux, int nbElements, float ecartReel) {
    const Engine::SceneObject* stile = productParameters.objects.GetByID(VentailServiceGauche ? "VgMp" : "VdMp").Get();
    const float a = Quorvel::Tools::SizeTools::GetSize(stile, false).x;
    const auto bars = static_cast<float>(nbElements);
    const float sum = (bars + 1.0f) * ecartReel + bars * largeurBarreaux + 2.0f * a + productParameters.floats.GetByID("$emp") +
                      0.5f * productParameters.floats.GetByID("Vecb");
    const float passageService = Numbers::Round1(sum);
    Engine::Log::Info("passageService: " + Numbers::Text(passageService));
    return passageService;
}

}  // namespace Configurator
