#include "product/Rules.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "product/RulesNumbers.h"

namespace Configurator {

namespace {

using Numbers = RulesNumbers;

void LogValue(const char* label, double value) { Engine::Log::Info(std::string(label) + Numbers::Text(value)); }

}  // namespace

float Rules::Dorvik_Calcul_Nb_Barreaux(float visuelVantail, float ecartBarreauxIdeal, float largeurBarreaux) {
    return Numbers::Round((visuelVantail + largeurBarreaux) / (ecartBarreauxIdeal + largeurBarreaux)) - 1.0f;
}

float Rules::Dorvik_Calcul_Ecart_Barreaux_Coulissants(float ecartBarreauxSouhaite, float largeurBarreaux, float visuel) {
    const float nb = Dorvik_Calcul_Nb_Barreaux(visuel, ecartBarreauxSouhaite, largeurBarreaux);
    return Numbers::Round2((visuel - nb * largeurBarreaux) / (nb + 1.0f));
}

float Rules::Dorvik_Calcul_Ecart_Barreaux(float ecartBarreauxSouhaite, float largeurBarreaux, float visuelSouhaite,
                                          float largeurVisuelTotal) {
    const float e = ecartBarreauxSouhaite;
    const float b = largeurBarreaux;
    const float v = visuelSouhaite;
    const float t = largeurVisuelTotal;
    const float n = Numbers::Round((b + v) / (e + b));
    const float ecartAffinage = (v - (n - 1.0f) * b) / n;
    const float m = Numbers::Round((2.0f * b + t) / (ecartAffinage + b));
    return Numbers::Round2((t - (m - 2.0f) * b) / m);
}

OpenworkParameters Rules::Dorvik_Calcul_Largeur_Vantail_Service_Barreaux(
    double largeurEntrePoteaux, double largeurSouhaitee, double ecartBarreauxIdeal, double jeuPoteauGauche,
    double jeuPoteauDroite, bool vantailDeServiceGauche, double largeurMontant, double jeuMontantCentraux,
    double largeurBarreaux) {
    const double b = largeurBarreaux;
    // What the service leaf loses to its post clearance, its two stiles and half the central clearance.
    const double a = (vantailDeServiceGauche ? jeuPoteauGauche : jeuPoteauDroite) + 2.0 * largeurMontant + 0.5 * jeuMontantCentraux;

    const double visuelSouhaite = largeurSouhaitee - a;
    LogValue("visuelSouhaite: ", visuelSouhaite);

    const double n = Numbers::Round((visuelSouhaite + b) / (ecartBarreauxIdeal + b));
    const double ecartAffinage = (visuelSouhaite - (n - 1.0) * b) / n;
    LogValue("ecartAffinage: ", ecartAffinage);

    const double largeurVisuelTotal =
        largeurEntrePoteaux - (4.0 * largeurMontant + jeuPoteauDroite + jeuPoteauGauche + jeuMontantCentraux);
    LogValue("largeurVisuelTotal: ", largeurVisuelTotal);

    const double m = Numbers::Round((2.0 * b + largeurVisuelTotal) / (ecartAffinage + b));
    const double ecartReel = (largeurVisuelTotal - (m - 2.0) * b) / m;
    LogValue("ecartReel: ", Numbers::Round2(ecartReel));

    OpenworkParameters result;
    result.ecartReel = static_cast<float>(ecartReel);

    const int k = Numbers::Count(Numbers::Round((visuelSouhaite + b) / (ecartReel + b)));
    Engine::Log::Info("nbEcartsPassage: " + Numbers::Text(k));
    result.nbElements = k - 1;

    const double passageService = Numbers::Round1(ecartReel * k + a + (k - 1) * b);
    result.passageService = static_cast<float>(passageService);
    LogValue("passageService: ", passageService);
    return result;
}

float Rules::GetDelta_E(float totalWidth, float xPositionFromCenter) {
    const float x = xPositionFromCenter;
    const float halfWidth = totalWidth / 2.0f;
    return std::sqrt(kArcRadiusSquared - x * x) - std::sqrt(kArcRadiusSquared - halfWidth * halfWidth);
}

}  // namespace Configurator
